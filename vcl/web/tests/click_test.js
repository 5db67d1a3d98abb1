// A real pointer click on Start draws the chart of the source picture: read back from the
// chart's canvas and from the screen, at 1, 1.5 and 2 device pixels a CSS pixel (whole ratios
// only where the engine scales by whole pixels), with the source picture shown exactly too;
// the page is titled by the form and described as the packages describe the program.
//   ENGINE=<engine> node click_test.js <histogram.html> <resources folder> <the program's summary>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources, summary] = process.argv.slice(2);
const source = page.readBmp(path.join(resources, 'source.bmp'));
const chart = page.referenceChart(source);
const sourceColour = (x, y) => source.rgb[y * source.width + x];
const ratios = page.engines.can('anyRatio') ? [1, 1.5, 2] : [1, 2];

test('a pointer click on Start draws the chart of the source picture', async () => {
  const browser = await page.engines.launch();
  try {
    await page.eachOrigin(program, async (url, origin) => {
      for (const ratio of ratios) {
        const what = `${origin}, ratio ${ratio}`;
        const tab = await page.open(browser, url, { ratio });
        await page.shown(tab);
        assert.equal(await tab.title(), 'Form1');
        assert.equal(await tab.evaluate(
            () => document.querySelector('meta[name=description]').content), summary);
        // The layout scales with the density; the pictures keep one point a device pixel.
        const views = await tab.evaluate(() => [...document.querySelectorAll('canvas')].map(
            c => [c.width, c.height]));
        const scaled = n => Math.round(n * ratio);
        assert.deepEqual(views, [[scaled(341), scaled(293)], [scaled(329), scaled(505)]], what);
        for (const read of [page.canvasPoints, page.screenPoints]) {
          page.assertPoints(await read(tab, 0), 341, 293, sourceColour, `${what}: source`);
          page.assertPoints(await read(tab, 1), 329, 505, () => 0xffffff, `${what}: white chart`);
        }
        await page.clickStart(tab);
        await page.nextFrame(tab);
        for (const read of [page.canvasPoints, page.screenPoints])
          page.assertPoints(await read(tab, 1), 329, 505, page.chartColour(chart), `${what}: chart`);
        page.assertPoints(await page.screenPoints(tab, 0), 341, 293, sourceColour,
                          `${what}: source after Start`);
        await tab.finish();
      }
    });
  } finally {
    await browser.close();
  }
});
