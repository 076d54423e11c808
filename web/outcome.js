// The module's analyse(): the binding's analysePacked() with its long lists
// and texts made again into what the binding used to set field by field.
// web/ZirpoModule.cpp passes each list of capacity rows, load-settlement
// points, load-distribution segments and curve points as one Float64Array,
// a record's fields one after another (true and false as 1 and 0) in the
// order of the binding's *Fields functions, and the report, the plot data and
// the picture page (svg, when asked) as their bytes; everything else of the
// outcome comes as the binding built it.
// Building the objects here takes a small part of what embind took.
// Runs inside the module's factory (emcc --post-js), where Module is the
// module being made.

(function () {
  'use strict';

  function rowsOf(v) {
    const rows = [];
    for (let at = 0; at < v.length; at += 9) {
      rows.push({
        length: v[at],
        depth: v[at + 1],
        sideResistance: v[at + 2],
        endBearing: v[at + 3],
        capacity: v[at + 4],
        plugControlsTip: v[at + 5] !== 0,
        coreLength: v[at + 6],
        unitSideFriction: v[at + 7],
        printed: v[at + 8] !== 0,
      });
    }
    return rows;
  }

  function settlementOf(v) {
    const points = [];
    for (let at = 0; at < v.length; at += 4) {
      points.push({headLoad: v[at], headMovement: v[at + 1], tipLoad: v[at + 2], tipMovement: v[at + 3]});
    }
    return points;
  }

  function segmentsOf(v) {
    const points = [];
    for (let at = 0; at < v.length; at += 4) {
      points.push({distance: v[at], load: v[at + 1], movement: v[at + 2], converged: v[at + 3] !== 0});
    }
    return points;
  }

  function curveOf(v) {
    const points = [];
    for (let at = 0; at < v.length; at += 2) points.push({movement: v[at], load: v[at + 1]});
    return points;
  }

  const decoder = typeof TextDecoder !== 'undefined' ? new TextDecoder('utf8') : undefined;

  // The text embind makes of a std::string: its pieces between NUL bytes
  // decoded as UTF-8 one by one (emscripten's UTF8ArrayToString, which takes
  // the TextDecoder for a piece of more than 16 bytes), joined by NULs.
  // Looking for the NULs with indexOf instead of byte by byte is what it saves.
  function textOf(bytes) {
    const pieces = [];
    for (let start = 0; ;) {
      let end = bytes.indexOf(0, start);
      if (end < 0) end = bytes.length;
      pieces.push(decoder && end - start > 16 ? decoder.decode(bytes.subarray(start, end))
                                              : UTF8ArrayToString(bytes, start, end - start));
      if (end === bytes.length) return pieces.join('\0');
      start = end + 1;
    }
  }

  // In place, so the outcome keeps the binding's order of fields.
  function unpacked(outcome) {
    outcome.report = textOf(outcome.report);
    outcome.plotData = textOf(outcome.plotData);
    if (outcome.svg !== undefined) outcome.svg = textOf(outcome.svg);
    for (const table of outcome.tables) table.rows = rowsOf(table.rows);
    outcome.loadSettlement = settlementOf(outcome.loadSettlement);
    for (const distribution of outcome.loadDistribution) {
      distribution.segments = segmentsOf(distribution.segments);
    }
    for (const curve of outcome.tzCurves) curve.points = curveOf(curve.points);
    outcome.tipCurve = curveOf(outcome.tipCurve);
    for (const curve of outcome.verificationCurves) curve.points = curveOf(curve.points);
    return outcome;
  }

  // Every argument passes on as given: the binding checks them.
  Module['analyse'] = function () {
    return unpacked(Module['analysePacked'].apply(null, arguments));
  };
  // For a Web Worker: posting analysePacked()'s answer and unpacking it on
  // the page costs a fifth of what the browser takes to copy the objects.
  Module['unpackOutcome'] = unpacked;
})();
