// Read by the link before the page's other scripts: what they call of Emscripten's runtime.
// Each of their functions names in its __deps every runtime function and heap view it calls
// ('$UTF8ToString', '$HEAPU8'), and 'malloc' where it allocates. A release that keeps such a
// function in its library links it only when a dep names it; an older release has it in the
// runtime, always there, and fails the link on a dep it does not know, so those names are left
// out for it.
LibraryManager.vclRuntime = function(...deps) {
  return deps.filter(dep => !dep.startsWith('$') || dep in LibraryManager.library);
};
