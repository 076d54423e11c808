// The module's picture page against the native command's: analyse(sources,
// {pictures: true, penetration}) on golden cases gives the SVG that `zirpo
// run --plots` writes for the same run, byte for byte, with and without a
// penetration study; the study comes back in penetrationStudy's shape, and a
// call without options keeps the result as it was.
//   node tests/web/picture_pages.js build/web/zirpo.js build/dev/zirpo
// Ends with the line "N passed, M failed"; exits 1 when any failed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const modulePath = path.resolve(process.argv[2] || 'build/web/zirpo.js');
const command = path.resolve(process.argv[3] || 'build/dev/zirpo');
const golden = path.join(__dirname, '..', 'golden');

// English and SI, tension, the cone methods, a battered pile's two-length
// tables; studies at the printed nodes and at lengths one of which the
// checks refuse.
const cases = [
  {name: 'api/english-small'},
  {name: 'api/si-small', penetration: [4, 6.5, 30]},
  {name: 'cone/english-tension', penetration: 'printed'},
  {name: 'cone/si-open'},
  {name: 'ranges/ysr-battered', penetration: 'printed'},
  {name: 'settlement/si'},
];

// The page the native command draws beside the report, as its bytes (one
// character per byte, as the module's texts are).
function nativePage(c) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zirpo-web-page-'));
  try {
    for (const file of ['input.dat', 'cpt.dat']) fs.copyFileSync(path.join(golden, c.name, file), path.join(work, file));
    const args = ['run', '--plots'];
    if (c.penetration === 'printed') args.push('--penetration');
    else if (c.penetration) args.push(`--penetration=${c.penetration.join(',')}`);
    args.push('--input', path.join(work, 'input.dat'), '--output', path.join(work, 'report.out'),
      '--plot', path.join(work, 'plot.plt'), '--cpt', path.join(work, 'cpt.dat'));
    childProcess.execFileSync(command, args, {stdio: ['ignore', 'ignore', 'ignore']});
    return fs.readFileSync(path.join(work, 'report.svg'), 'latin1');
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

function sources(c) {
  const read = (file) => fs.readFileSync(path.join(golden, c.name, file), 'latin1');
  // A fixed report time: two analyses compared by their reports may otherwise
  // fall on two seconds of the clock.
  return {input: read('input.dat'), cpt: read('cpt.dat'), cptFile: 'cpt.dat',
    time: {year: 2016, month: 3, day: 5, hour: 14, minute: 7, second: 9}};
}

function problemsOf(zirpo, c) {
  const problems = [];
  const options = {pictures: true};
  if (c.penetration) options.penetration = c.penetration;
  const outcome = zirpo.analyse(sources(c), options);
  if (outcome.status !== 0) return [`status ${outcome.status}: ${outcome.message}`];
  const want = nativePage(c);
  if (outcome.svg !== want) {
    let at = 0;
    while (at < want.length && outcome.svg && want[at] === outcome.svg[at]) ++at;
    problems.push(`the svg differs from the native page at character ${at}`);
  }
  if (c.penetration) {
    const study = zirpo.penetrationStudy(sources(c), c.penetration);
    if (JSON.stringify(outcome.penetration) !== JSON.stringify(study)) {
      problems.push('penetration is not the study penetrationStudy gives');
    }
  } else if ('penetration' in outcome) {
    problems.push('a penetration study nobody asked for');
  }
  const plain = zirpo.analyse(sources(c));
  if ('svg' in plain || 'penetration' in plain) problems.push('analyse without options gives pictures');
  if (plain.report !== outcome.report) problems.push('the report depends on the options');
  return problems;
}

require(modulePath)().then((zirpo) => {
  let passed = 0;
  let failed = 0;
  for (const c of cases) {
    const label = c.name + (c.penetration ? ` with penetration ${JSON.stringify(c.penetration)}` : '');
    const problems = problemsOf(zirpo, c);
    if (problems.length === 0) {
      ++passed;
      console.log(`ok ${label}`);
    } else {
      ++failed;
      for (const p of problems) console.log(`FAILED ${label}: ${p}`);
    }
  }
  // A run that does not complete has no page.
  const refused = zirpo.analyse({input: 'A TITLE\n'}, {pictures: true});
  if (refused.status === 2 && !('svg' in refused)) {
    ++passed;
    console.log('ok an unreadable input has no svg');
  } else {
    ++failed;
    console.log(`FAILED an unreadable input: status ${refused.status}, svg ${'svg' in refused}`);
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
}, (error) => {
  console.log(`the module did not load: ${error}`);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
});
