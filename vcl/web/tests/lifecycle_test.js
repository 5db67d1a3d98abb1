// The page's life as the form sees it: the program's icon is the page's, a change of zoom or
// screen lays the form out again for the new density with the pictures still one point a
// device pixel, and the page's going closes the form as a close of its window would.
//   ENGINE=<engine> node lifecycle_test.js <histogram.html> <resources folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources] = process.argv.slice(2);
const source = page.readBmp(path.join(resources, 'source.bmp'));
const chart = page.referenceChart(source);
const changesDensity = page.engines.can('changeDensity');

test('the page shows the icon, follows a change of density and closes the form as it goes',
     async () => {
  await page.eachShownPage(program, async (p, origin) => {
    const icon = await p.evaluate(async () => {
      const image = new Image();
      image.src = document.querySelector('link[rel=icon]').href;
      await image.decode();
      return [image.src.substring(0, 22), image.width, image.height];
    });
    assert.deepEqual(icon, ['data:image/png;base64,', 32, 32], `${origin}: the icon`);

    await page.clickStart(p);
    if (changesDensity) {
      // A zoom to 200 %: twice the device pixels a CSS pixel, and half the CSS pixels across.
      await p.changeDensity(450, 350, 2);
      await p.waitFor(() => document.querySelector('canvas').width == 682);
      await page.nextFrame(p);
      const views = await p.evaluate(() => [...document.querySelectorAll('canvas, button')].map(
          e => [e.getBoundingClientRect().left, e.getBoundingClientRect().width]));
      assert.deepEqual(views, [[8, 341], [400, 329], [16, 75]], `${origin}: the layout, in CSS px`);
      page.assertPoints(await page.canvasPoints(p, 0), 341, 293,
                        (x, y) => source.rgb[y * source.width + x], `${origin}: source at 2`);
    }
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: the chart`);

    await p.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    assert.equal(await p.evaluate(() => document.body.querySelectorAll('div, canvas').length), 0,
                 `${origin}: the form has gone`);
  });
});
