// The page's benchmarks, each beside its yardstick, their runs interleaved:
//  - click to painted chart: from the first pointer click on Start after the page has opened
//    (the event's time stamp), when the chart is still white, to the first frame that starts
//    after the chart is on its canvas, the program's page against the bare page, which runs the
//    limit loops and puts the same chart on a canvas. A later click changes no point, and the
//    program's page then puts nothing on its canvas, so each round opens both pages anew;
//  - start-up: from navigation to the first frame that shows the form with both pictures,
//    opened from disk and from a web server on this machine that sends the files as they are
//    (no compression), against the bare page of the same elements and pictures and against
//    the plain page, the same elements and pictures drawn by plain JavaScript from the BMP
//    files in it, with no WebAssembly;
//  - sizes: the page's bytes and gzip size, and its code without the embedded form, pictures
//    and icon.
// Chromium runs without its frame-rate limit, so that a frame follows as soon as the work is
// done rather than at the screen's next refresh.
//   NODE_PATH=<driver>/node_modules node page_bench.js <histogram.html> <bare_page.html> \
//     <plain_page.html> <stored form> <icon> [rounds]
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const packedModule = require('../packed_module.js');

const [program, bare, plain, storedForm, icon, roundsArgument] =
    process.argv.slice(2).map((a, i) => (i < 5 ? path.resolve(a) : a));
const rounds = Number(roundsArgument || 10);

// Records, in the page, the first frame in which both canvases show their pictures, and the
// time from each click's event to the first frame begun after the chart reached its canvas.
const recorder = () => {
  window.benchmark = { firstFrame: null, clicks: [], work: [] };
  const painted = canvas => {
    const copy = new OffscreenCanvas(1, 1).getContext('2d', { willReadFrequently: true });
    copy.drawImage(canvas, 0, 0);
    return copy.getImageData(0, 0, 1, 1).data[3] === 255;
  };
  // The clock as the frame's callbacks run, just before it is drawn: a frame's own time stamp
  // may be from before a long task that delayed it.
  const watchStart = () => {
    const canvases = document.querySelectorAll('canvas');
    if (canvases.length === 2 && !canvases[0].closest('[hidden]') && painted(canvases[0]) &&
        painted(canvases[1])) {
      window.benchmark.firstFrame = performance.now();
      return;
    }
    requestAnimationFrame(watchStart);
  };
  requestAnimationFrame(watchStart);
  // The chart's bar 0 at its base row turns black when the chart is drawn.
  const chartDrawn = () => {
    const copy = new OffscreenCanvas(1, 1).getContext('2d', { willReadFrequently: true });
    copy.drawImage(document.querySelectorAll('canvas')[1], 0, -499);
    return copy.getImageData(0, 0, 1, 1).data[0] === 0;
  };
  // Listening on the window, after the button's own listener, so that a frame the page asked
  // for in the click is looked at after the page has painted in it.
  window.addEventListener('click', event => {
    const clicked = event.timeStamp;
    const frame = () => {
      if (!chartDrawn()) return requestAnimationFrame(frame);
      requestAnimationFrame(() => window.benchmark.clicks.push(performance.now() - clicked));
    };
    requestAnimationFrame(frame);
    // And the work alone: the chart on its canvas, the frame not waited for.
    setTimeout(() => chartDrawn() && window.benchmark.work.push(performance.now() - clicked));
  });
};

async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-gpu-vsync',
           '--disable-frame-rate-limit'],
  });
}

// Serves the files as they are, each with its type, from one server for all the pages.
async function serve() {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const server = http.createServer((request, response) => {
    const file = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (![program, bare, plain].some(page => path.dirname(page) === path.dirname(file)) ||
        !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, server };
}

async function startUp(browser, url) {
  const context = await browser.newContext({ viewport: { width: 800, height: 560 } });
  const page = await context.newPage();
  await page.addInitScript(recorder);
  await page.goto(url);
  await page.waitForFunction(() => window.benchmark.firstFrame !== null);
  return { context, page, startUp: await page.evaluate(() => window.benchmark.firstFrame) };
}

async function firstClick(page) {
  const box = await page.locator('button').first().boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => window.benchmark.clicks.length > 0);
  return page.evaluate(() => [window.benchmark.clicks, window.benchmark.work]);
}

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

(async () => {
  const browser = await launch();
  const { origin, server } = await serve();
  const pages = { program, bare, plain };
  const ways = { disk: file => `file://${file}`, server: file => origin + file };
  const times = {};
  for (const which in pages) {
    times[which] = { click: [], work: [] };
    for (const way in ways) times[which][way] = [];
  }
  try {
    for (let round = 0; round < rounds; ++round) {
      // The pages in turn, the first one changing each round, so that the machine's drift
      // falls on all of them.
      const names = Object.keys(pages);
      const order = names.map((_, i) => names[(i + round) % names.length]);
      for (const way in ways) {
        for (const which of order) {
          const opened = await startUp(browser, ways[way](pages[which]));
          times[which][way].push(opened.startUp);
          // The click is compared with the bare page's, which runs the same loops compiled.
          if (way === 'disk' && which !== 'plain') {
            const [click, work] = await firstClick(opened.page);
            times[which].click.push(...click);
            times[which].work.push(...work);
          }
          await opened.context.close();
        }
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  const ms = value => `${value.toFixed(2).padStart(8)} ms`;
  console.log(`medians of ${rounds} interleaved rounds   program     bare page   ratio   plain page   ratio`);
  for (const [what, key] of [['start-up from disk', 'disk'], ['start-up from a server', 'server'],
                             ['click to painted chart', 'click'], ['click to chart on canvas', 'work']]) {
    const p = median(times.program[key]), b = median(times.bare[key]);
    let line = `${what.padEnd(24)} ${ms(p)}  ${ms(b)}  ${(p / b).toFixed(2)}x`;
    if (times.plain[key].length) {
      const j = median(times.plain[key]);
      line += `  ${ms(j)}  ${(p / j).toFixed(2)}x`;
    }
    console.log(line);
  }

  const html = fs.readFileSync(program);
  const { module: wasm, base64 } = packedModule.read(html.toString('utf8'));
  const data = fs.statSync(storedForm).size + fs.statSync(icon).size;
  const kb = n => `${(n / 1000).toFixed(1)} KB`;
  console.log(`page: ${kb(html.length)}, served with gzip ${kb(zlib.gzipSync(html, { level: 9 }).length)}`);
  console.log(`code: WebAssembly ${kb(wasm.length - data)} and script and page ${kb(html.length - base64.length)}` +
              ` without the embedded form, pictures and icon (${kb(data)}): ${kb(wasm.length - data + html.length - base64.length)}`);
})();
