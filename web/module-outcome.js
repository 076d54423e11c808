// The module's analyse() and unpackOutcome(), from web/outcome.js (linked
// before this file). Runs inside the module's factory (emcc --post-js), where
// Module is the module being made.

// Every argument passes on as given: the binding checks them.
Module['analyse'] = function () {
  return unpackOutcome(Module['analysePacked'].apply(null, arguments));
};
// For a Web Worker: posting analysePacked()'s answer (its typed arrays'
// buffers transferred) and unpacking it on the page costs a fraction of what
// the browser takes to copy analyse()'s objects.
Module['unpackOutcome'] = unpackOutcome;
