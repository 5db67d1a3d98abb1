// A real pointer click on Start draws the chart of the source picture: read back from the
// chart's canvas and from the screen, at 1, 1.5 and 2 device pixels a CSS pixel, with the
// source picture shown exactly too; the page is titled by the form and described as the
// packages describe the program.
//   node click_test.js <histogram.html> <resources folder> <the program's summary>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources, summary] = process.argv.slice(2);
const source = page.readBmp(path.join(resources, 'source.bmp'));
const chart = page.referenceChart(source);
const sourceColour = (x, y) => source.rgb[y * source.width + x];

test('a pointer click on Start draws the chart of the source picture', async () => {
  const browser = await page.launch();
  try {
    await page.eachOrigin(program, async (url, origin) => {
      for (const ratio of [1, 1.5, 2]) {
        const what = `${origin}, ratio ${ratio}`;
        const opened = await page.open(browser, url, { deviceScaleFactor: ratio });
        const p = opened.page;
        await page.shown(p);
        assert.equal(await p.title(), 'Form1');
        assert.equal(await p.evaluate(() => document.querySelector('meta[name=description]')?.content),
                     summary);
        // The layout scales with the density; the pictures keep one point a device pixel.
        const views = await p.evaluate(() => [...document.querySelectorAll('canvas')].map(
            c => [c.width, c.height]));
        const scaled = n => Math.round(n * ratio);
        assert.deepEqual(views, [[scaled(341), scaled(293)], [scaled(329), scaled(505)]], what);
        for (const read of [page.canvasPoints, page.screenPoints]) {
          page.assertPoints(await read(p, 0), 341, 293, sourceColour, `${what}: source`);
          page.assertPoints(await read(p, 1), 329, 505, () => 0xffffff, `${what}: white chart`);
        }
        await page.clickStart(p);
        await page.nextFrame(p);
        for (const read of [page.canvasPoints, page.screenPoints])
          page.assertPoints(await read(p, 1), 329, 505, page.chartColour(chart), `${what}: chart`);
        page.assertPoints(await page.screenPoints(p, 0), 341, 293, sourceColour,
                          `${what}: source after Start`);
        await opened.finish();
      }
    });
  } finally {
    await browser.close();
  }
});
