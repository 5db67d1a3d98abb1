// 10,000 clicks on Start leave the chart as one click leaves it, and the WebAssembly memory at
// the size it had after one: nothing grows with the clicks.
//   ENGINE=<engine> node long_run_test.js <histogram.html> <resources folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));
const memory = p => p.evaluate(() => Module.HEAPU8.buffer.byteLength);

test('10,000 clicks leave the chart and the memory as one click does', async () => {
  await page.eachShownPage(program, async (p, origin) => {
    await page.clickStart(p);
    await page.nextFrame(p);
    const afterOne = await memory(p);
    // The other 9,999 in runs of 100, with the page painting between runs.
    await p.evaluate(async () => {
      const button = document.querySelector('button');
      for (let done = 1; done < 10000;) {
        for (let i = 0; i < 100 && done < 10000; ++i, ++done) button.click();
        await new Promise(resolve => requestAnimationFrame(resolve));
      }
    });
    await page.nextFrame(p);
    assert.equal(await memory(p), afterOne, `${origin}: the memory's size`);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: the chart`);
  });
});
