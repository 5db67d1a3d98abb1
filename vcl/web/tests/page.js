// What the page's tests share: the browser, the two ways a user opens the page (from disk and
// from a web server on this machine), what the page must never do (ask the network, write to
// the console), and the chart computed from the source picture's bytes alone.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

// Debian's Chromium, or the one CHROMIUM names.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// Headless, with nothing of its own going to the network; the driver gives it a fresh profile,
// and turns the sandbox off only for root, where Chromium refuses to start with it.
function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Serves `folder` on 127.0.0.1 until stopped; a request for anything but a file in it is 404.
async function serve(folder) {
  const server = http.createServer((request, response) => {
    const file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: name => `http://127.0.0.1:${server.address().port}/${name}`,
    stop: () => new Promise(resolve => server.close(resolve)),
  };
}

// Each test runs once for each way of opening the page: `origins(file, run)` calls
// run(url, name) with the page's file:// address and with its address on a local server.
async function eachOrigin(file, run) {
  await run(`file://${file}`, 'file');
  const server = await serve(path.dirname(file));
  try {
    await run(server.url(path.basename(file)), 'server');
  } finally {
    await server.stop();
  }
}

// A page of the program opened in a fresh context, with everything it asks of the network and
// writes to the console recorded; `finish` checks that it asked for nothing but itself and
// wrote nothing, then closes it. `options` are the context's, and `initScript` a script run
// before the page's own.
async function open(browser, url, { initScript, ...options } = {}) {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 }, ...options });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const requests = [];
  const console = [];
  page.on('request', request => requests.push(request.url()));
  page.on('console', message => console.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', error => console.push(`uncaught: ${error.message}`));
  await page.goto(url);
  return {
    page,
    context,
    async finish() {
      assert.deepEqual(requests.filter(r => r !== url), [], 'the page asked for nothing else');
      assert.deepEqual(console, [], 'the console stayed empty');
      await context.close();
    },
  };
}

// Runs `check(page, origin)` on the shown form of the page opened each way, in a browser of
// its own; each opening is finished, its requests and console checked, after the check.
async function eachShownPage(file, check, options = {}) {
  const browser = await launch();
  try {
    await eachOrigin(file, async (url, origin) => {
      const opened = await open(browser, url, options);
      await shown(opened.page);
      await check(opened.page, origin);
      await opened.finish();
    });
  } finally {
    await browser.close();
  }
}

// A real pointer click in the middle of the Start button.
async function clickStart(page) {
  const box = await page.getByRole('button', { name: 'Start' }).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// Waits until the form is shown with both pictures painted. Canvases are read through a copy
// of their own, which the browser expects to be read, so that it warns of nothing.
async function shown(page) {
  await page.waitForFunction(() => {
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

// Lets the page paint what the last event asked for.
function nextFrame(page) {
  return page.evaluate(() => new Promise(resolve =>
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
async function canvasPoints(page, index) {
  return unpack(await page.evaluate(`(() => {
    const canvas = document.querySelectorAll('canvas')[${index}];
    return (${readInPage})(canvas, 0, 0, canvas.width, canvas.height);
  })()`));
}

// The screen's points over a canvas, in device pixels, from a screenshot of the whole page
// decoded by a page of its own, so that the page under test sees nothing of it.
async function screenPoints(page, index) {
  const box = await page.locator('canvas').nth(index).boundingBox();
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const png = await page.screenshot({ scale: 'device' });
  const decoder = await page.context().browser().newPage();
  try {
    return unpack(await decoder.evaluate(`(async () => {
      const bytes = Uint8Array.from(atob('${png.toString('base64')}'), c => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      return (${readInPage})(image, ${Math.round(box.x * ratio)}, ${Math.round(box.y * ratio)},
                             ${Math.round(box.width * ratio)}, ${Math.round(box.height * ratio)});
    })()`));
  } finally {
    await decoder.close();
  }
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
  assertPoints, canvasPoints, chartColour, clickStart, eachOrigin, eachShownPage, launch,
  nextFrame, open, readBmp, referenceChart, scratch, screenPoints, serve, shown,
};
