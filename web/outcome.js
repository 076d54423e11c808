// unpackOutcome(packed): the objects of an analysis made again from the
// binding's analysePacked() answer. web/ZirpoModule.cpp passes each list of
// capacity rows, load-settlement points, load-distribution segments and curve
// points as one Float64Array, a record's fields one after another (true and
// false as 1 and 0) in the order of the binding's *Fields functions, and the
// report, the plot data and the picture page (svg, when asked) as their
// UTF-8 bytes; everything else of the outcome comes as the binding built it.
// Building the objects here takes a small part of what embind took.
//
// Plain JavaScript that needs nothing of the module, for two places: the
// module runs it (emcc --post-js, before web/module-outcome.js, which gives
// the module its analyse() and unpackOutcome()), and the page puts this same
// text into its engine.js (web/page/build-page.js), where it unpacks what
// the engine's worker posts.

const unpackOutcome = (function () {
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

  // The text embind makes of a std::string is its pieces between NUL bytes
  // decoded as UTF-8 one by one, joined by NULs. The binding's bytes are
  // valid UTF-8 of characters up to U+00FF (one character per byte of the
  // text), where a NUL is never inside a character and no byte order mark
  // can occur: decoding all the bytes at once gives the same text (and a
  // leading U+FEFF, were there one, would stay a character of it).
  const decoder = new TextDecoder('utf-8', {ignoreBOM: true});
  const textOf = (bytes) => decoder.decode(bytes);

  // In place, so the outcome keeps the binding's order of fields.
  return function unpacked(outcome) {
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
  };
})();
