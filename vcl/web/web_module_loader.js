// Read by the link before the program's script (--pre-js): how the page's WebAssembly module
// is made. pack_page.js keeps it in the page gzipped, as base64 in a data block, a seventh of
// its stored size (the white chart in its stored form packs to almost nothing); it is unpacked
// in memory, streamed into the compiler as it unpacks. A browser without WebAssembly, or a
// module that cannot be unpacked, compiled or instantiated, ends the program through abort,
// which tells Module.onAbort; the runtime itself tells of none of them on every release.
// The bytes of a binary string, where the browser cannot decode base64 into bytes at once.
const bytesOf = function(binary) {
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
};

Module['instantiateWasm'] = function(imports, receiveInstance) {
  // abort throws to stop what called it; here nothing is left to stop, and a failure left to
  // the runtime or unhandled would reach the console.
  const failed = function(reason) {
    try {
      abort(reason);
    } catch (stopped) {
    }
  };
  try {
    const text = document.getElementById('packed-module').textContent;
    const packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : bytesOf(atob(text));
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    WebAssembly.instantiateStreaming(
        new Response(unpacked, { headers: { 'Content-Type': 'application/wasm' } }), imports)
        .then(function(made) { receiveInstance(made.instance, made.module); }, failed);
  } catch (error) {
    failed(error);
  }
  return {};
};
