// Read by the link before the window suite's script (--pre-js): what the suite writes is kept
// on the page rather than written to the console, which not every engine's driver reads, for
// the page's test in node to read with the suite's status, which its entry gives at the end
// (window_suite_web_main.cpp). A failure that stops the program ends the suite too, as does a
// wait whose promise fails (window_driver_web.js), which would never wake the suite again.
Module.windowSuite = { output: [], status: null };
Module['print'] = Module['printErr'] = function(text) { Module.windowSuite.output.push(text); };
const windowSuiteStopped = function(what) {
  if (Module.windowSuite.status === null) Module.windowSuite.status = 'stopped: ' + what;
};
Module['onAbort'] = (function(aborted) {
  return function(what) {
    windowSuiteStopped(what);
    aborted(what);
  };
})(Module['onAbort']);
window.addEventListener('error', function(event) { windowSuiteStopped(event.message); });
window.addEventListener('unhandledrejection', function(event) {
  windowSuiteStopped(event.reason);
});
