// Texts cross the module as bytes, one character per byte: a title that is
// not UTF-8 (Latin-1 here) comes back byte for byte from the reader, the
// writer, the report and a reader's message, each byte one column of the
// file; a character beyond U+00FF
// passes as its UTF-8 bytes.
//   node tests/web/texts.js build/web/zirpo.js
// Ends with the line "N passed, M failed"; exits 1 when any failed.
'use strict';
const fs = require('fs');
const path = require('path');

const modulePath = path.resolve(process.argv[2] || 'build/web/zirpo.js');
const example = path.join(__dirname, '..', '..', 'examples', 'pipe24-sand-clay', 'pipe24.inp');
const lines = fs.readFileSync(example, 'latin1').split('\n');
const latin = 'PFAHL GR\xd6SSE \xe9T\xc9 \xff';  // bytes 0xD6, 0xE9, 0xC9, 0xFF: no UTF-8
const input = [latin, ...lines.slice(1)].join('\n');

require(modulePath)().then((zirpo) => {
  let passed = 0;
  let failed = 0;
  const check = (what, ok, detail) => {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok ? '' : ` (${JSON.stringify(detail)})`}`);
    if (ok) passed += 1; else failed += 1;
  };
  const read = zirpo.readInput(input, 'p\xe4hl.inp');
  check('the reader gives the title byte for byte', read.data && read.data.titles.title.trimEnd() === latin, read);
  const written = zirpo.writeInput(read.data);
  check('the writer gives the title byte for byte', written.split('\n')[0].trimEnd() === latin, written.slice(0, 80));
  const outcome = zirpo.analyse({input, inputName: 'p\xe4hl.inp', time: {year: 2016, month: 3, day: 5, hour: 14, minute: 7, second: 9}});
  check('the report echoes the title and the file name byte for byte',
    outcome.status === 0 && outcome.report.includes(latin) && outcome.report.includes('p\xe4hl.inp'), outcome.message);
  const broken = zirpo.readInput('x\n', 'b\xe4d.inp');
  check("a reader's message names the file byte for byte", /^b\xe4d\.inp: /.test(broken.error), broken.error);
  // The record holds 72 columns, one byte each: 72 such characters are kept whole.
  const wide = '\xd6'.repeat(72);
  const whole = zirpo.readInput([wide, ...lines.slice(1)].join('\n'), 'wide.inp');
  check('a title of 72 Latin-1 characters is 72 columns, kept whole', whole.data && whole.data.titles.title === wide,
    whole.data && whole.data.titles.title.length);
  const euro = zirpo.writeInput({...read.data, titles: {title: '\u20ac', designer: '', jobNumber: ''}});
  check('a character beyond U+00FF passes as its UTF-8 bytes', euro.startsWith('\xe2\x82\xac'), euro.slice(0, 10));
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
});
