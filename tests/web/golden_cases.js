// Every golden case through the WebAssembly module: the report and plot data
// bytes against the golden files, as the native tests compare them; and,
// given the native_results program (native_results.cpp), every result field
// against the native engine's, under the same names, nesting and order.
//   node tests/web/golden_cases.js build/web/zirpo.js [NATIVE_RESULTS]
// Ends with the line "N passed, M failed"; exits 1 when any failed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const modulePath = path.resolve(process.argv[2] || 'build/web/zirpo.js');
const nativeResults = process.argv[3];
const golden = path.join(__dirname, '..', 'golden');

// The report time and names the golden files were made with.
const time = {year: 2016, month: 3, day: 5, hour: 14, minute: 7, second: 9};
const caseFolder = '/golden-case';
const pathLinePrefix = '     Path to file locations      : ';
const resultTitle = '          * COMPUTATION RESULT *';

// Bytes as they are: latin1 maps each byte to one character and back.
const read = (file) => fs.readFileSync(file, 'latin1');
const expected = (file, folder) => read(file).split('{DIR}').join(folder);

const namedSources = {cptFile: 'cpt.dat', version: '2026.1', folder: caseFolder + '/'};

function sources(dir, named) {
  const s = {input: read(path.join(dir, 'input.dat')), cpt: read(path.join(dir, 'cpt.dat')), time};
  if (named) Object.assign(s, namedSources);
  return s;
}

// The leaves of an outcome as [path, value] in order, named as
// native_results names them; an array's length as its ".length".
function leaves(value, at, list) {
  if (Array.isArray(value)) {
    list.push([`${at}.length`, value.length]);
    value.forEach((item, k) => leaves(item, `${at}[${k}]`, list));
  } else if (value !== null && typeof value === 'object') {
    for (const [name, field] of Object.entries(value)) leaves(field, at ? `${at}.${name}` : name, list);
  } else {
    list.push([at, value]);
  }
  return list;
}

// The same number, or one a few bits off: emscripten's C library (musl)
// rounds pow, log, exp and the trigonometric functions differently from
// glibc in the last bit, which the printed digits never show.
function sameNumber(want, got) {
  return Object.is(want, got) || Math.abs(want - got) <= 1e-12 * Math.max(Math.abs(want), Math.abs(got));
}

// Where the module's results first differ from the native engine's, or ''.
// Every native field must be there, in the same order, with the same value;
// fields the native program does not name (report, plot data) are not
// looked at.
function resultsDifference(c, outcome) {
  const named = c.kind !== 'tail' ? [namedSources.cptFile, namedSources.version, namedSources.folder] : [];
  const native = childProcess.execFileSync(nativeResults,
    [path.join(c.dir, 'input.dat'), path.join(c.dir, 'cpt.dat'), ...named], {encoding: 'utf8', maxBuffer: 1 << 28});
  const module = leaves(outcome, '', []);
  const position = new Map(module.map(([at], k) => [at, k]));
  let last = -1;
  for (const entry of native.split('\n')) {
    if (entry === '') continue;
    const tab = entry.indexOf('\t');
    const at = entry.slice(0, tab);
    const text = entry.slice(tab + 1);
    const want = text.startsWith('"') ? JSON.parse(text) : text === 'true' || text === 'false' ? text === 'true' : Number(text);
    const k = position.get(at);
    if (k === undefined) return `${at}: missing (native ${text})`;
    if (k < last) return `${at}: out of order`;
    last = k;
    const got = module[k][1];
    const same = typeof want === 'number' ? typeof got === 'number' && sameNumber(want, got) : got === want;
    if (!same) return `${at}: native ${text}, module ${JSON.stringify(got)}`;
  }
  return '';
}

// The header and input echo: up to the line under the results title, the
// path line masked as the native echo test does.
function headerAndEcho(report) {
  const lines = report.split('\n');
  let kept = '';
  for (let k = 0; k < lines.length; ++k) {
    kept += (lines[k].startsWith(pathLinePrefix) ? pathLinePrefix + '<temp folder>' : lines[k]) + '\n';
    if (k > 0 && lines[k - 1] === resultTitle) break;
  }
  return kept;
}

// Where two texts first differ, or '' when equal.
function difference(want, got) {
  if (want === got) return '';
  let at = 0;
  while (at < want.length && at < got.length && want[at] === got[at]) ++at;
  const line = want.slice(0, at).split('\n').length;
  return `line ${line}: expected ${JSON.stringify(want.slice(at, at + 40))}, got ${JSON.stringify(got.slice(at, at + 40))}`;
}

function cases() {
  const list = [];
  for (const group of fs.readdirSync(golden).sort()) {
    const groupDir = path.join(golden, group);
    if (!fs.statSync(groupDir).isDirectory()) continue;
    for (const name of fs.readdirSync(groupDir).sort()) {
      const dir = path.join(groupDir, name);
      const has = (file) => fs.existsSync(path.join(dir, file));
      if (!has('input.dat')) continue;
      list.push({name: `${group}/${name}`, dir, kind: has('expected.tail') ? 'tail' : has('expected.plt') ? 'full' : has('expected.out') ? 'echo' : null});
    }
  }
  return list.filter((c) => c.kind !== null);
}

// The differences of one case; none when it passes.
function check(zirpo, c) {
  const problems = [];
  const compare = (what, want, got) => {
    const d = difference(want, got);
    if (d) problems.push(`${what}: ${d}`);
  };
  const outcome = zirpo.analyse(sources(c.dir, c.kind !== 'tail'));
  if (outcome.status !== 0) return [`status ${outcome.status}: ${outcome.message}`];
  if (nativeResults) {
    const d = resultsDifference(c, outcome);
    if (d) problems.push(`results: ${d}`);
  }
  if (c.kind === 'full') {
    compare('report', expected(path.join(c.dir, 'expected.out'), caseFolder), outcome.report);
    compare('plot data', expected(path.join(c.dir, 'expected.plt'), caseFolder), outcome.plotData);
  } else if (c.kind === 'echo') {
    compare('header and echo', read(path.join(c.dir, 'expected.out')), headerAndEcho(outcome.report));
  } else {
    const tail = expected(path.join(c.dir, 'expected.tail'), c.dir);
    compare('report tail', tail, outcome.report.slice(Math.max(0, outcome.report.length - tail.length)));
    compare('plot data', expected(path.join(c.dir, 'expected.plt'), c.dir), outcome.plotData);
  }
  return problems;
}

require(modulePath)().then((zirpo) => {
  let passed = 0;
  let failed = 0;
  for (const c of cases()) {
    const problems = check(zirpo, c);
    if (problems.length === 0) {
      ++passed;
      console.log(`ok ${c.name}`);
    } else {
      ++failed;
      for (const p of problems) console.log(`FAILED ${c.name}: ${p}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
}, (error) => {
  console.log(`the module did not load: ${error}`);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
});
