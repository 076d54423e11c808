// The engine in a Web Worker. The build puts the module's script (which
// defines createZirpo) in front of this text and the page starts the whole
// as a worker from a Blob URL: a page opened from file:// may not start a
// worker from a file.
//
// Messages in: {id, call, args}; out: {id, result} or {id, error}. Every
// text in and out is a string of bytes, one character per byte.
'use strict';

/* global createZirpo */
// The module reads its code from the data: URL it holds (the page's content
// security policy allows connections to data: URLs and nothing else).
const engineReady = createZirpo();

// analyse with the pictures and the penetration study where the module
// gives them in one call; otherwise the analysis, and the study apart.
function analyseWithExtras(zirpo, sources, extras) {
  let outcome = null;
  try {
    outcome = zirpo.analyse(sources, extras);
    outcome.extrasAsked = true;
  } catch (error) {
    // A module whose analyse takes one argument says so by throwing.
    outcome = zirpo.analyse(sources);
    outcome.extrasAsked = false;
  }
  if (outcome.penetration === undefined && extras.penetration !== undefined && outcome.status === 0) {
    outcome.penetration = zirpo.penetrationStudy(sources, extras.penetration === 'printed' ? null : extras.penetration);
  }
  return outcome;
}

self.onmessage = (event) => {
  const {id, call, args} = event.data;
  engineReady.then((zirpo) => {
    let result;
    if (call === 'analyse') {
      result = analyseWithExtras(zirpo, args[0], args[1] || {});
    } else if (call === 'version') {
      result = zirpo.version();
    } else {
      result = zirpo[call](...args);
    }
    self.postMessage({id, result});
  }).catch((error) => {
    self.postMessage({id, error: String(error && error.message ? error.message : error)});
  });
};
