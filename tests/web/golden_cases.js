// Every golden case through the WebAssembly module: the report and plot data
// bytes against the golden files, as the native tests compare them.
//   node tests/web/golden_cases.js build/web/zirpo.js
// Ends with the line "N passed, M failed"; exits 1 when any failed.
'use strict';
const fs = require('fs');
const path = require('path');

const modulePath = path.resolve(process.argv[2] || 'build/web/zirpo.js');
const golden = path.join(__dirname, '..', 'golden');

// The report time and names the golden files were made with.
const time = {year: 2016, month: 3, day: 5, hour: 14, minute: 7, second: 9};
const caseFolder = '/golden-case';
const pathLinePrefix = '     Path to file locations      : ';
const resultTitle = '          * COMPUTATION RESULT *';

// Bytes as they are: latin1 maps each byte to one character and back.
const read = (file) => fs.readFileSync(file, 'latin1');
const expected = (file, folder) => read(file).split('{DIR}').join(folder);

function sources(dir, named) {
  const s = {input: read(path.join(dir, 'input.dat')), cpt: read(path.join(dir, 'cpt.dat')), time};
  if (named) Object.assign(s, {cptFile: 'cpt.dat', version: '2026.1', folder: caseFolder + '/'});
  return s;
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
