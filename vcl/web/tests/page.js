// What the page's tests share: the two ways a user opens the page (from disk and from a web
// server on this machine) in the test's browser engine (engines.js), what the page must never
// do (ask the network, write to the console), and the chart computed from the source picture's
// bytes alone.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const engines = require('./engines.js');
const { decodePng } = require('./png.js');

// What a web server says each of the page's files is.
const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves `folder` on 127.0.0.1 until stopped; a request for anything but a file in it is 404,
// and recorded in `missing`.
async function serve(folder) {
  const missing = [];
  const server = http.createServer((request, response) => {
    const file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      missing.push(request.url);
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: name => `http://127.0.0.1:${server.address().port}/${name}`,
    missing,
    // A page that has been served keeps its connections open; stopping closes them as well.
    stop: () => new Promise(resolve => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// The files beside the program's page that make it an installable app: its manifest, its
// worker and the icons the manifest names. A page built without them has none.
function installFiles(file) {
  const folder = path.dirname(file);
  const name = path.basename(file, '.html');
  const manifest = `${name}.webmanifest`;
  if (!fs.existsSync(path.join(folder, manifest))) return [];
  const icons = JSON.parse(fs.readFileSync(path.join(folder, manifest), 'utf8')).icons;
  return [manifest, `${name}-worker.js`, ...icons.map(icon => icon.src)];
}

// A copy of the page, with its install files, in `folder`; the page's text is `html`.
function copyPage(file, folder, html) {
  fs.mkdirSync(folder, { recursive: true });
  for (const name of installFiles(file))
    fs.copyFileSync(path.join(path.dirname(file), name), path.join(folder, name));
  const copy = path.join(folder, path.basename(file));
  fs.writeFileSync(copy, html);
  return copy;
}

// Each test runs once for each way of opening the page: `eachOrigin(file, run)` calls
// run(url, name) with the page's file:// address and with its address on a local server, which
// must have been asked for nothing it does not have.
async function eachOrigin(file, run) {
  await run(`file://${file}`, 'file');
  const server = await serve(path.dirname(file));
  try {
    await run(server.url(path.basename(file)), 'server');
    assert.deepEqual(server.missing, [], 'the server was asked for nothing it does not have');
  } finally {
    await server.stop();
  }
}

// A page of the program opened in a fresh profile of `browser` (engines.launch()), with what it
// asks of the network and writes to the console recorded, where the engine tells; `finish`
// checks that from disk it asked for nothing but itself, that from a server it asked for
// nothing elsewhere (what it asks of its own server, its install files, the server checks),
// and that nothing was written or refused, then closes it.
async function open(browser, url, options = {}) {
  const tab = await browser.open(url, options);
  tab.finish = async () => {
    const elsewhere = tab.requests.filter(r => r !== url && !r.startsWith('data:') &&
                                               (url.startsWith('file:') || !r.startsWith(new URL(url).origin)));
    assert.deepEqual(elsewhere, [], 'the page asked for nothing else');
    assert.deepEqual(await tab.observed(), [], 'the console stayed empty');
    await tab.close();
  };
  return tab;
}

// Runs `check(tab, origin)` on the shown form of the page opened each way, in a browser of
// its own; each opening is finished, its requests and console checked, after the check.
async function eachShownPage(file, check, options = {}) {
  const browser = await engines.launch();
  try {
    await eachOrigin(file, async (url, origin) => {
      const tab = await open(browser, url, options);
      await shown(tab);
      await check(tab, origin);
      await tab.finish();
    });
  } finally {
    await browser.close();
  }
}

// A real pointer click in the middle of the Start button.
async function clickStart(tab) {
  const box = await startBox(tab);
  await tab.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The Start button's box in CSS pixels.
function startBox(tab) {
  return tab.evaluate(() => {
    const r = [...document.querySelectorAll('button')].find(b => b.textContent === 'Start')
                  .getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// Waits until the form is shown with both pictures painted. Canvases are read through a copy
// of their own, which the browser expects to be read, so that it warns of nothing.
function shown(tab) {
  return tab.waitFor(() => {
    const canvases = document.querySelectorAll('canvas');
    const painted = canvas => {
      const copy = new OffscreenCanvas(1, 1).getContext('2d', { willReadFrequently: true });
      copy.drawImage(canvas, 0, 0);
      return copy.getImageData(0, 0, 1, 1).data[3] == 255;
    };
    return canvases.length == 2 && !canvases[0].closest('[hidden]') && painted(canvases[0]) &&
        painted(canvases[1]);
  });
}

// The open error box's caption and text.
function errorBox(tab) {
  return tab.evaluate(() => ['h1', 'p'].map(
      tag => document.querySelector(`dialog[open] ${tag}`).textContent));
}

// Lets the page paint what the last event asked for.
function nextFrame(tab) {
  return tab.evaluate(() => new Promise(resolve =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// A 24-bit BMP's points, as 0xRRGGBB, rows top-down: read from its bytes by this test alone.
function readBmp(file) {
  const bytes = fs.readFileSync(file);
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  assert.equal(bytes.readUInt16LE(28), 24);
  const stride = Math.ceil(width * 3 / 4) * 4;
  const rgb = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;  // bottom-up
    for (let x = 0; x < width; ++x) {
      const at = row + x * 3;
      rgb[y * width + x] = (bytes[at + 2] << 16) | (bytes[at + 1] << 8) | bytes[at];
    }
  }
  return { width, height, rgb };
}

// The chart the Start action draws for the source picture on the white 335 x 580 chart: each
// red value's count as a black bar in its column from row 499 up, one row a point, clipped
// at the top. top[v] is the bar's first row.
function referenceChart(source) {
  const counts = new Array(256).fill(0);
  for (const point of source.rgb) ++counts[point >> 16];
  const top = counts.map(count => Math.max(0, 499 - count));
  const isBlack = (x, y) => x < 256 && y >= top[x] && y <= 499;
  // The order the action draws the points in: values 255 down to 0, each bar upward.
  const drawingOrder = (x, y) => {
    if (!isBlack(x, y)) return -1;
    let before = 0;
    for (let v = 255; v > x; --v) before += 500 - top[v];
    return before + (499 - y);
  };
  return { counts, top, isBlack, drawingOrder };
}

// The points of an RGBA buffer read in a page, as 0xRRGGBB (-1 where transparent), passed out
// as base64, which the driver carries faster than a list of numbers.
function unpack(read) {
  const bytes = Buffer.from(read.base64, 'base64');
  const points = new Int32Array(read.width * read.height);
  for (let i = 0; i < points.length; ++i) {
    const at = i * 4;
    points[i] = bytes[at + 3] == 0 ? -1 : (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
  }
  return { width: read.width, height: read.height, points };
}

// In the page: the RGBA bytes of an image source, drawn at `left`, `top` on a canvas of its own.
const readInPage = `(source, left, top, width, height) => {
  const copy = new OffscreenCanvas(width, height).getContext('2d', { willReadFrequently: true });
  copy.drawImage(source, -left, -top);
  const bytes = copy.getImageData(0, 0, width, height).data;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return { width, height, base64: btoa(text) };
}`;

// The points a canvas shows, read back from the canvas itself.
async function canvasPoints(tab, index) {
  return unpack(await tab.evaluate(`(() => {
    const canvas = document.querySelectorAll('canvas')[${index}];
    return (${readInPage})(canvas, 0, 0, canvas.width, canvas.height);
  })()`));
}

// The screen's points over a canvas, in device pixels, from a screenshot of the visible page.
async function screenPoints(tab, index) {
  const box = await tab.box('canvas', index);
  const ratio = await tab.evaluate(() => window.devicePixelRatio);
  const shot = decodePng(await tab.screenshot());
  const left = Math.round(box.x * ratio), top = Math.round(box.y * ratio);
  const width = Math.round(box.width * ratio), height = Math.round(box.height * ratio);
  const points = new Int32Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = ((top + y) * shot.width + left + x) * 4;
      points[y * width + x] = top + y >= shot.height || left + x >= shot.width ? -1
          : (shot.rgba[at] << 16) | (shot.rgba[at + 1] << 8) | shot.rgba[at + 2];
    }
  }
  return { width, height, points };
}

// Checks that `shown` (canvasPoints or screenPoints) holds `expected(x, y)` (0xRRGGBB) over
// the width x height points from its top-left corner; the first mismatch is reported.
function assertPoints(shown, width, height, expected, what) {
  assert.ok(shown.width >= width && shown.height >= height,
            `${what}: ${shown.width} x ${shown.height} device pixels hold ${width} x ${height}`);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const got = shown.points[y * shown.width + x];
      const want = expected(x, y);
      if (got !== want)
        assert.fail(`${what}: point ${x},${y} is ${got.toString(16)}, not ${want.toString(16)}`);
    }
  }
}

function chartColour(chart) {
  return (x, y) => chart.isBlack(x, y) ? 0x000000 : 0xffffff;
}

// A scratch folder, removed when the process ends.
function scratch() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'histogram-page-'));
  process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

module.exports = {
  assertPoints, canvasPoints, chartColour, clickStart, copyPage, eachOrigin, eachShownPage, engines,
  errorBox, installFiles, nextFrame, open, readBmp, referenceChart, scratch, screenPoints, serve,
  shown, startBox,
};
