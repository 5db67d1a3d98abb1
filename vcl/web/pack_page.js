// The page's last build step, run on the page the link wrote:
//  - the WebAssembly module, which the link stores as base64 inside the program's script, is
//    taken out, gzipped and put back as base64 in a data block of its own (the loader,
//    web_module_loader.js, unpacks it);
//  - with an icon (the program's, as icon_points wrote its points), the page becomes an app
//    a browser can install and keep: beside it its manifest, its icons at the sizes browsers
//    ask for, and its worker (page_worker.js), which page_install.js, added to the page, links
//    only when the page is served;
//  - the page's policy allows its own scripts by their hashes, and for an installable page the
//    manifest, the icons and the worker of the same origin.
//   node pack_page.js <page.html> [<icon.pam>]
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const packedModule = require('./packed_module.js');

const [pageFile, iconFile] = process.argv.slice(2);
const folder = path.dirname(pageFile);
const name = path.basename(pageFile, '.html');
// The sizes Chromium asks of an installable page's icons.
const iconSizes = [192, 512];
const installFiles = {
  manifest: `${name}.webmanifest`,
  worker: `${name}-worker.js`,
  icons: iconSizes.map(size => `${name}-${size}.png`),
};

function fail(message) {
  console.error(`pack_page.js: ${pageFile}: ${message}`);
  process.exit(1);
}

// The module's base64 in the program's script, between quotes, after the address prefix.
function findModule(html) {
  const prefix = 'data:application/octet-stream;base64,';
  const start = html.indexOf(prefix + 'AGFzbQ');  // "\0asm", the module's first bytes
  if (start < 0) fail('no WebAssembly module inside (is it linked with -sSINGLE_FILE=1?)');
  const end = html.indexOf(html[start - 1], start);
  return { start: start + prefix.length, end };
}

function packModule(html) {
  const { start, end } = findModule(html);
  const wasm = Buffer.from(html.substring(start, end), 'base64');
  // The data block goes before the program's script, which reads it as it starts.
  const script = html.lastIndexOf('<script', start);
  return html.substring(0, script) + packedModule.block(wasm) + '\n' +
         html.substring(script, start) + html.substring(end);
}

// The page's scripts that run, by the hash of their text, as the policy names them.
function scriptHashes(html) {
  const hashes = [];
  for (const [, attributes, text] of html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/g)) {
    if (/\bsrc\s*=/.test(attributes)) fail('a script from a file: the page is one file');
    if (/\btype\s*=/.test(attributes) && !/\btype\s*=\s*"?(text\/javascript|module)"?/.test(attributes))
      continue;  // a data block, which never runs
    hashes.push(`'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`);
  }
  return hashes;
}

// The policy's script-src allows the page's own scripts by their hashes in place of any inline
// script; an installable page may take its manifest, its icons and its worker from its own
// origin.
function withPolicy(html, installable) {
  const policy = /(<meta http-equiv="Content-Security-Policy"\s+content=")([^"]*)"/.exec(html);
  if (!policy) fail('no Content-Security-Policy');
  const directives = policy[2].split(';').map(d => d.trim());
  const script = directives.findIndex(d => d.startsWith('script-src '));
  if (script < 0 || !directives[script].includes(" 'unsafe-inline'"))
    fail("its policy has no script-src 'unsafe-inline' to replace");
  directives[script] = directives[script].replace(" 'unsafe-inline'", ' ' + scriptHashes(html).join(' '));
  if (installable) {
    // The browser takes the manifest's icons as the page's images.
    const images = directives.findIndex(d => d.startsWith('img-src '));
    if (images < 0) directives.push("img-src 'self'");
    else directives[images] += " 'self'";
    directives.push("manifest-src 'self'", "worker-src 'self'");
  }
  const at = policy.index + policy[1].length;
  return html.substring(0, at) + directives.join('; ') + html.substring(at + policy[2].length);
}

function withInstallScript(html) {
  const script = fs.readFileSync(path.join(__dirname, 'page_install.js'), 'utf8')
      .replace('MANIFEST_FILE', JSON.stringify(installFiles.manifest))
      .replace('WORKER_FILE', JSON.stringify(installFiles.worker));
  const end = html.lastIndexOf('</body>');
  if (end < 0) fail('no </body>');
  return html.substring(0, end) + `<script>\n${script}</script>\n` + html.substring(end);
}

// A PAM file's points (RGB_ALPHA), as icon_points writes them.
function readPam(file) {
  const bytes = fs.readFileSync(file);
  const headerEnd = bytes.indexOf('ENDHDR\n') + 'ENDHDR\n'.length;
  const header = bytes.subarray(0, headerEnd).toString('latin1');
  const field = key => Number(new RegExp(`^${key} (\\d+)$`, 'm').exec(header)[1]);
  if (field('DEPTH') !== 4 || field('MAXVAL') !== 255) fail(`${file} is not 8-bit RGB_ALPHA`);
  return { width: field('WIDTH'), height: field('HEIGHT'), rgba: bytes.subarray(headerEnd) };
}

// Each point of the icon repeated over a square: the browser's larger sizes show the same
// pixel art, none of it smoothed or made up.
function scaled(icon, size) {
  const rgba = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const from = (Math.floor(y * icon.height / size) * icon.width + Math.floor(x * icon.width / size)) * 4;
      icon.rgba.copy(rgba, (y * size + x) * 4, from, from + 4);
    }
  }
  return { width: size, height: size, rgba };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A PNG of 8-bit RGBA points: each chunk is its length, type, data and the CRC of type and
// data, big-endian; each row of the image data starts with its filter, none here.
function png(image) {
  const chunk = (type, data) => {
    const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(image.width, 0);
  header.writeUInt32BE(image.height, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits a channel, RGBA, deflate, no filter choice, no interlace
  const stride = image.width * 4;
  const rows = Buffer.alloc((stride + 1) * image.height);
  for (let y = 0; y < image.height; ++y)
    image.rgba.copy(rows, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
                        chunk('IEND', Buffer.alloc(0))]);
}

function writeInstallFiles(page) {
  const icon = readPam(iconFile);
  iconSizes.forEach((size, i) =>
    fs.writeFileSync(path.join(folder, installFiles.icons[i]), png(scaled(icon, size))));
  const manifest = {
    name,
    short_name: name,
    start_url: `./${name}.html`,
    scope: './',
    display: 'standalone',
    icons: iconSizes.map((size, i) =>
      ({ src: installFiles.icons[i], sizes: `${size}x${size}`, type: 'image/png' })),
  };
  fs.writeFileSync(path.join(folder, installFiles.manifest), JSON.stringify(manifest, null, 2) + '\n');
  const hash = crypto.createHash('sha256').update(page).digest('hex').substring(0, 16);
  const worker = fs.readFileSync(path.join(__dirname, 'page_worker.js'), 'utf8')
      .replace(/^'use strict';\n/m, `'use strict';\nconst CACHE_PREFIX = ${JSON.stringify(name + '-')};\n` +
               `const CACHE_NAME = ${JSON.stringify(`${name}-${hash}`)};\n` +
               `const FILES = ${JSON.stringify([`${name}.html`, installFiles.manifest, ...installFiles.icons])};\n`);
  fs.writeFileSync(path.join(folder, installFiles.worker), worker);
}

let html = packModule(fs.readFileSync(pageFile, 'utf8'));
if (iconFile) html = withInstallScript(html);
html = withPolicy(html, Boolean(iconFile));
fs.writeFileSync(pageFile, html);
if (iconFile) writeInstallFiles(html);
