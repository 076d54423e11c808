// Median time of one analysis of an input and sounding through the
// WebAssembly module in Node: the counterpart of native_timing.cpp.
//   node web_timing.js MODULE INPUT CPT RUNS
'use strict';
const fs = require('fs');
const path = require('path');
const [modulePath, input, cpt, runs] = process.argv.slice(2);
require(path.resolve(modulePath))().then((zirpo) => {
  const sources = {input: fs.readFileSync(input, 'latin1'), cpt: fs.readFileSync(cpt, 'latin1'),
                   time: {year: 2016, month: 3, day: 5, hour: 14, minute: 7, second: 9}};
  const ms = [];
  for (let k = 0; k < Number(runs); ++k) {
    const start = process.hrtime.bigint();
    const outcome = zirpo.analyse(sources);
    ms.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (outcome.status !== 0) throw new Error(outcome.message);
  }
  ms.sort((a, b) => a - b);
  console.log(ms[Math.floor(ms.length / 2)].toFixed(2));
});
