// Builds the page into a folder of static files that open from file:// and
// from any static host:
//   node web/page/build-page.js MODULE OUT
// MODULE is the engine's one-file module (zirpo.js). engine.js holds the
// module and the worker's code as one string, from which the page starts the
// engine as a worker through a Blob URL (a page from file:// may not start a
// worker from a file), and web/outcome.js's unpackOutcome; templates.js holds
// the two examples as bytes.
'use strict';
const fs = require('fs');
const path = require('path');

const [modulePath, out] = process.argv.slice(2);
if (!modulePath || !out) {
  console.error('usage: node web/page/build-page.js MODULE OUT');
  process.exit(2);
}
const here = __dirname;
const root = path.join(here, '..', '..');

// A JavaScript string literal of any text, every character beyond ASCII
// escaped, so the files are ASCII whatever the reader's encoding.
const literal = (text) => JSON.stringify(text).replace(/[\u007f-\uffff]/g,
  (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
const bytesOf = (file) => fs.readFileSync(file, 'latin1');

fs.mkdirSync(out, {recursive: true});
for (const file of ['index.html', 'style.css', 'fields.js', 'app.js']) {
  fs.copyFileSync(path.join(here, file), path.join(out, file));
}

const worker = `${fs.readFileSync(modulePath, 'utf8')}\n${fs.readFileSync(path.join(here, 'engine-worker.js'), 'utf8')}`;
// The page unpacks the worker's answers with the module's own unpacking
// (web/outcome.js, plain JavaScript that needs nothing of the module).
const unpacking = fs.readFileSync(path.join(root, 'web', 'outcome.js'), 'utf8');
fs.writeFileSync(path.join(out, 'engine.js'),
  `// The engine module and its worker code, started by the page as a worker,\n` +
  `// and unpackOutcome for the worker's answers.\nvar ZIRPO_ENGINE_SOURCE = ${literal(worker)};\n\n${unpacking}`);

const example = (folder, input, cpt) => ({
  input: bytesOf(path.join(root, 'examples', folder, input)), inputName: input,
  cpt: bytesOf(path.join(root, 'examples', folder, cpt)), cptName: cpt,
});
const templates = {
  english: example('pipe24-sand-clay', 'pipe24.inp', 'pipe24.cpt'),
  si: example('pile610-si', 'pile610.inp', 'pile610.cpt'),
};
const lines = Object.entries(templates).map(([name, t]) =>
  `  ${name}: {inputName: ${literal(t.inputName)}, input: ${literal(t.input)},\n    cptName: ${literal(t.cptName)}, cpt: ${literal(t.cpt)}},`);
fs.writeFileSync(path.join(out, 'templates.js'),
  `// The examples a new input starts from, as the bytes of their files.\nvar ZIRPO_TEMPLATES = {\n${lines.join('\n')}\n};\n`);
console.log(`build-page: ${path.join(out, 'index.html')}`);
