// The engine in a Web Worker. The build puts the module's script (which
// defines createZirpo) in front of this text and the page starts the whole
// as a worker from a Blob URL: a page opened from file:// may not start a
// worker from a file.
//
// Messages in: {id, call, args}; out: {id, result} or {id, error}. Every
// text in and out is a string of bytes, one character per byte, except the
// answer to analyse: analysePacked()'s, which the page unpacks
// (unpackOutcome of web/outcome.js); copying the objects analyse() makes
// from it would take the browser longer than the analysis.
'use strict';

/* global createZirpo */
// The module reads its code from the data: URL it holds (the page's content
// security policy allows connections to data: URLs and nothing else).
const engineReady = createZirpo();

// The buffers of the typed arrays in an answer, to be moved to the page
// instead of copied. Only a buffer the array has to itself: the binding's
// arrays are copies out of the module's memory, and moving the memory
// itself would end the module.
function ownBuffers(value, buffers = new Set()) {
  if (ArrayBuffer.isView(value)) {
    if (value.byteOffset === 0 && value.byteLength === value.buffer.byteLength) buffers.add(value.buffer);
  } else if (value !== null && typeof value === 'object') {
    for (const key of Object.keys(value)) ownBuffers(value[key], buffers);
  }
  return buffers;
}

self.onmessage = (event) => {
  const {id, call, args} = event.data;
  engineReady.then((zirpo) => {
    let result;
    if (call === 'analyse') {
      // The pictures and the penetration study in the same call.
      result = zirpo.analysePacked(args[0], args[1] || {});
    } else if (call === 'version') {
      result = zirpo.version();
    } else {
      result = zirpo[call](...args);
    }
    self.postMessage({id, result}, [...ownBuffers(result)]);
  }).catch((error) => {
    self.postMessage({id, error: String(error && error.message ? error.message : error)});
  });
};
