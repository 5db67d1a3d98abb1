// Copies of the page, each with one byte of its built-in stored form damaged (the same damages
// as the desktop programs' test, read from its table): each shows the error box, captioned with
// the program's name and saying what is wrong and where, and nothing else. A damaged point of a
// picture is no failure: the form opens.
// And copies whose packed module cannot be unpacked, compiled or instantiated: the program
// ends through abort.
//   ENGINE=<engine> node damaged_test.js <histogram.html> <stored form> <damaged_stored_form_test.sh>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const packedModule = require('../packed_module.js');
const page = require('./page.js');

const [program, storedForm, desktopTest] = process.argv.slice(2);
const stream = fs.readFileSync(storedForm);

// The desktop test's cases: "name|where|byte|expected" lines of its cases=( ... ) table.
const cases = [...fs.readFileSync(desktopTest, 'utf8').matchAll(/^\s+"([^|"]+)\|([^|]+)\|([^|]+)\|([^"]*)"$/gm)]
    .map(([, name, where, byte, expected]) => ({ name, where, byte: Number(byte), expected }));

// Where in the stored form: an offset, from the end when negative, or "text+n", n bytes after
// the first occurrence of text.
function offsetIn(where) {
  const plus = where.lastIndexOf('+');
  if (plus < 0) {
    const n = Number(where);
    return n < 0 ? stream.length + n : n;
  }
  const at = stream.indexOf(Buffer.from(where.substring(0, plus), 'latin1'));
  assert.ok(at >= 0, where);
  return at + Number(where.substring(plus + 1));
}

// WebAssembly's numbers: unsigned and signed LEB128.
function readLeb(bytes, at, signed = false) {
  let value = 0n, shift = 0n, byte;
  do {
    byte = bytes[at++];
    value |= BigInt(byte & 0x7f) << shift;
    shift += 7n;
  } while (byte & 0x80);
  if (signed && (byte & 0x40)) value -= 1n << shift;
  return { value: Number(value), at };
}
function leb(value, signed = false) {
  const out = [];
  let v = BigInt(value);
  for (;;) {
    const byte = Number(v & 0x7fn);
    v >>= 7n;
    const done = signed ? (v === 0n && !(byte & 0x40)) || (v === -1n && (byte & 0x40)) : v === 0n;
    out.push(done ? byte : byte | 0x80);
    if (done) return Buffer.from(out);
  }
}

// The module with `change(memory)` applied to the memory its data segments lay out. The
// optimizer splits the data where it holds runs of zeros, so the segments are read into one
// picture of the memory and written back as one segment.
function withChangedData(wasm, change) {
  const sections = [];
  for (let at = 8; at < wasm.length;) {
    const id = wasm[at];
    const size = readLeb(wasm, at + 1);
    sections.push({ id, body: wasm.subarray(size.at, size.at + size.value) });
    at = size.at + size.value;
  }
  const data = sections.find(s => s.id === 11);
  let { value: count, at } = readLeb(data.body, 0);
  const segments = [];
  for (; count > 0; --count) {
    assert.equal(data.body[at], 0, 'an active segment of memory 0');
    assert.equal(data.body[at + 1], 0x41, 'placed by i32.const');
    const offset = readLeb(data.body, at + 2, true);
    assert.equal(data.body[offset.at], 0x0b);
    const size = readLeb(data.body, offset.at + 1);
    segments.push({ offset: offset.value, bytes: data.body.subarray(size.at, size.at + size.value) });
    at = size.at + size.value;
  }
  const base = Math.min(...segments.map(s => s.offset));
  const memory = Buffer.alloc(Math.max(...segments.map(s => s.offset + s.bytes.length)) - base);
  for (const s of segments) s.bytes.copy(memory, s.offset - base);
  change(memory);
  data.body = Buffer.concat([leb(1), Buffer.from([0, 0x41]), leb(base, true), Buffer.from([0x0b]),
                             leb(memory.length), memory]);
  const dataCount = sections.find(s => s.id === 12);
  if (dataCount) dataCount.body = leb(1);
  return Buffer.concat([wasm.subarray(0, 8),
                        ...sections.flatMap(s => [Buffer.from([s.id]), leb(s.body.length), s.body])]);
}

// The page with the byte changed in the stored form inside its WebAssembly, which the page
// holds packed (packed_module.js), beside a copy of its install files.
function damagedCopy(folder, where, byte) {
  const html = fs.readFileSync(program, 'utf8');
  const wasm = withChangedData(packedModule.read(html).module, memory => {
    const at = memory.indexOf(stream);
    assert.ok(at >= 0, 'the stored form is in the page');
    assert.equal(memory.indexOf(stream, at + 1), -1, 'the stored form is in the page once');
    memory[at + offsetIn(where)] = byte;
  });
  return page.copyPage(program, folder, packedModule.replaced(html, wasm));
}

test('a damaged stored form shows the error box and nothing else', async () => {
  assert.ok(cases.length >= 10, 'the desktop test\'s cases were read');
  const work = page.scratch();
  const browser = await page.engines.launch();
  try {
    for (const { name, where, byte, expected } of cases) {
      const copy = damagedCopy(path.join(work, name.replace(/ /g, '_')), where, byte);
      await page.eachOrigin(copy, async (url, origin) => {
        const what = `${name}, ${origin}`;
        const p = await page.open(browser, url);
        if (expected === 'window') {
          await page.shown(p);
          assert.equal(await p.evaluate(() => document.querySelectorAll('dialog').length), 0, what);
          await p.finish();
          return;
        }
        await p.waitFor(() => document.querySelector('dialog[open]') !== null);
        const [caption, text] = await page.errorBox(p);
        assert.equal(caption, 'histogram', what);
        assert.ok(text.includes(expected), `${what}: "${text}" says "${expected}"`);
        assert.equal(await p.evaluate(() => document.activeElement.textContent), 'OK', what);
        // Nothing but the box: no form, no control, no picture.
        assert.equal(await p.evaluate(() => document.body.querySelectorAll(
            'div, canvas, textarea, button:not(dialog button)').length), 0, what);
        await p.press(name.length % 2 ? 'Enter' : 'Escape');
        await p.waitFor(() => document.querySelector('dialog') === null);
        await p.finish();
      });
    }
  } finally {
    await browser.close();
  }
});

// The module's first import, renamed: a module the page's script gives nothing to link it to.
function withUnknownImport(wasm) {
  let at = 8;
  while (wasm[at] !== 2) {
    const size = readLeb(wasm, at + 1);
    at = size.at + size.value;
  }
  const imports = readLeb(wasm, readLeb(wasm, at + 1).at);  // the section's size, then the count
  const moduleName = readLeb(wasm, imports.at);
  const fieldName = readLeb(wasm, moduleName.at + moduleName.value);
  const copy = Buffer.from(wasm);
  copy[fieldName.at] = '-'.charCodeAt(0);  // no name of the page's script's: not a JavaScript name
  return copy;
}

// Copies of the page whose packed module cannot be unpacked, compiled or instantiated: each
// ends the program through Emscripten's abort (which tells Module.onAbort) and shows no form.
const moduleDamages = [
  { name: 'unpacking', damaged: html => {
    // The gzip trailer's CRC of the unpacked bytes, changed.
    const { base64 } = packedModule.read(html);
    const packed = Buffer.from(base64, 'base64');
    packed[packed.length - 8] ^= 0xff;
    return html.replace(base64, packed.toString('base64'));
  } },
  { name: 'compiling', damaged: html => {
    const wasm = Buffer.from(packedModule.read(html).module);
    wasm[4] = 0xff;  // a version of the binary format that no browser knows
    return packedModule.replaced(html, wasm);
  } },
  { name: 'instantiating', damaged: html =>
    packedModule.replaced(html, withUnknownImport(packedModule.read(html).module)) },
];

test('a module that cannot be made ends the program through abort', async () => {
  const work = page.scratch();
  const browser = await page.engines.launch();
  const html = fs.readFileSync(program, 'utf8');
  try {
    for (const { name, damaged } of moduleDamages) {
      const copy = page.copyPage(program, path.join(work, `module_${name}`), damaged(html));
      await page.eachOrigin(copy, async (url, origin) => {
        const p = await page.open(browser, url);
        await p.waitFor(() => window.ABORT === true);
        assert.equal(await p.evaluate(() => document.querySelectorAll('canvas, button, textarea').length),
                     0, `${name}, ${origin}`);
        // Emscripten's abort tells the console why; the page's own words are tested elsewhere.
        await p.close();
      });
    }
  } finally {
    await browser.close();
  }
});
