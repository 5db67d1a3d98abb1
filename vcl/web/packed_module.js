// Where the page keeps its WebAssembly module: gzipped, as base64, in a data block that
// web_module_loader.js reads as the page starts. pack_page.js writes it; the tests that damage
// the module and the benchmarks that weigh it read and rewrite it.
'use strict';
const zlib = require('node:zlib');

const opening = '<script type="application/octet-stream" id="packed-module">';

function block(module) {
  return `${opening}${zlib.gzipSync(module, { level: 9 }).toString('base64')}</script>`;
}

// The module's bytes, and where its base64 is in the page's text.
function read(html) {
  const start = html.indexOf(opening);
  if (start < 0) throw new Error('the page holds no packed module');
  const end = html.indexOf('</script>', start);
  const base64 = html.substring(start + opening.length, end);
  return { module: zlib.gunzipSync(Buffer.from(base64, 'base64')), base64 };
}

// The page with `module` in place of the one it holds.
function replaced(html, module) {
  const start = html.indexOf(opening);
  const end = html.indexOf('</script>', start) + '</script>'.length;
  return html.substring(0, start) + block(module) + html.substring(end);
}

module.exports = { block, read, replaced };
