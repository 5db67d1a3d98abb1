// A picture view whose copy cannot be made, in the module's memory or on its canvas, some
// looks in a row (failing_copy_page.js): the first failure shows the error box, the view
// shows the form's colour and no stale points while its copy fails, the next paint tries again
// without another box, Start still draws the chart, and once its copy is made the view shows
// its picture. A copy made whose points the canvas refuses in a paint is told at once.
//   ENGINE=<engine> node failing_copy_test.js <failing_copy_page.html> <resources folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources] = process.argv.slice(2);
const source = page.readBmp(path.join(resources, 'source.bmp'));
const chart = page.referenceChart(source);
const caption = path.basename(program, '.html');

// Each view's place among the canvases, its size, its picture's, and what it shows at each
// look: the first as the form is shown, then one for each click on Start.
const views = {
  Image1: { index: 0, width: 341, height: 293, picture: '341 x 293',
            colour: () => (x, y) => source.rgb[y * source.width + x] },
  Image2: { index: 1, width: 329, height: 505, picture: '335 x 580',
            colour: look => look === 1 ? () => 0xffffff : page.chartColour(chart) },
};
const notEnoughMemory = view =>
  `not enough memory to show the picture of ${view} (${views[view].picture} points)`;

// What fails (failing_copy_page.js), for which view, from which look, how many in a row, and
// what the box says.
const cases = [
  { fail: 'memory', view: 'Image1', from: 1, times: 2, message: notEnoughMemory('Image1') },
  { fail: 'memory', view: 'Image2', from: 1, times: 1, message: notEnoughMemory('Image2') },
  { fail: 'context', view: 'Image2', from: 1, times: 2, message: notEnoughMemory('Image2') },
  { fail: 'points', view: 'Image1', from: 1, times: 2, message: notEnoughMemory('Image1') },
  { fail: 'refused', view: 'Image2', from: 1, times: 2, message: notEnoughMemory('Image2') },
  { fail: 'paint', view: 'Image1', from: 1, times: 1,
    message: 'the page could not paint the picture of Image1' },
  // The white chart shown at the first look must not stay where the chart cannot be painted.
  { fail: 'paint', view: 'Image2', from: 2, times: 1,
    message: 'the page could not paint the picture of Image2' },
];

// The form's colour as the screen shows it, 0xRRGGBB.
async function formColourOf(tab) {
  const css = await tab.evaluate(
      () => getComputedStyle(document.querySelector('canvas').parentElement).backgroundColor);
  const [red, green, blue] = css.match(/\d+/g).map(Number);
  return (red << 16) | (green << 8) | blue;
}

test('a copy that cannot be made is told once, shows nothing stale, and is made at a later look',
     async () => {
  const browser = await page.engines.launch();
  try {
    for (const { fail, view, from, times, message } of cases) {
      await page.eachOrigin(program, async (url, origin) => {
        const what = `${fail} of ${view} from look ${from}, ${origin}`;
        const p = await page.open(
            browser, `${url}?fail=${fail}&view=${view}&times=${times}&after=${from - 1}`);
        // The form is shown, and painted at once.
        await p.waitFor(() => [...document.querySelectorAll('canvas')].some(
            canvas => canvas.closest('[hidden]') === null));
        const formColour = await formColourOf(p);
        for (let look = 1; look <= 3; ++look) {
          const at = `${what}, look ${look}`;
          if (look > 1) await page.clickStart(p);
          if (look === from) {
            await p.waitFor(() => document.querySelector('dialog[open]') !== null);
            assert.deepEqual(await page.errorBox(p), [caption, message], at);
            await p.press('Enter');
            await p.waitFor(() => document.querySelector('dialog') === null);
          }
          await page.nextFrame(p);
          assert.equal(await p.evaluate(() => document.querySelectorAll('dialog').length), 0, at);
          for (const [name, shown] of Object.entries(views)) {
            if (name === view && look >= from && look < from + times) {
              page.assertPoints(await page.screenPoints(p, shown.index), shown.width,
                                shown.height, () => formColour, `${at}: ${name} shows the form`);
            } else {
              page.assertPoints(await page.canvasPoints(p, shown.index), shown.width,
                                shown.height, shown.colour(look), `${at}: ${name}`);
            }
          }
        }
        await p.finish();
      });
    }
  } finally {
    await browser.close();
  }
});
