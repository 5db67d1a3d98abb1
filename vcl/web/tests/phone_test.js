// The page on a phone, 390 x 844 CSS pixels at 3 device pixels each, by touch: it shows the
// whole form across the screen's width at first, the form laid out as stored, and zooming in
// stays allowed; a tap on Start runs it once and draws the chart. Where the engine cannot
// emulate a phone, the tap alone, on a touch screen of that size.
//   ENGINE=<engine> node phone_test.js <histogram.html> <resources folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));
const touches = page.engines.can('touch');
const phone = page.engines.can('mobile');

// The visible part of the page and the form's box, in CSS pixels of the page's layout.
function visible(tab) {
  return tab.evaluate(() => {
    const form = document.querySelector('body > div').getBoundingClientRect();
    return { left: visualViewport.offsetLeft, width: visualViewport.width,
             formLeft: form.left, formRight: form.right };
  });
}

test('a phone shows the whole form across its width, and a tap on Start runs it once',
     { skip: !touches }, async () => {
  await page.eachShownPage(program, async (tab, origin) => {
    if (phone) {
      const shown = await visible(tab);
      assert.equal(shown.formLeft, shown.left, `${origin}: the form's left edge`);
      assert.ok(Math.abs(shown.formRight - (shown.left + shown.width)) < 1,
                `${origin}: the form ends at ${shown.formRight}, the screen at ${shown.width}`);
    }
    // The stored bounds in CSS pixels, as at every density.
    const start = await tab.evaluate(() => {
      const button = document.querySelector('button');
      return [button.offsetLeft, button.offsetTop, button.offsetWidth, button.offsetHeight];
    });
    assert.deepEqual(start, [16, 304, 75, 25], `${origin}: Start's place`);

    await tab.evaluate(() => {
      window.startClicks = 0;
      document.querySelector('button').addEventListener('click', () => ++window.startClicks);
    });
    const box = await page.startBox(tab);
    await tab.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.nextFrame(tab);
    assert.equal(await tab.evaluate(() => window.startClicks), 1, `${origin}: runs of a tap`);
    page.assertPoints(await page.canvasPoints(tab, 1), 329, 505, page.chartColour(chart),
                      `${origin}: the chart after a tap`);

    // Zooming in stays allowed. (Chromium's synthetic pinch zooms whatever the page allows,
    // so the viewport's own terms are what is checked.)
    const viewport = await tab.evaluate(
        () => document.querySelector('meta[name=viewport]').getAttribute('content'));
    const terms = Object.fromEntries(viewport.split(',').map(
        term => term.split('=').map(part => part.trim().toLowerCase())));
    assert.ok(!('maximum-scale' in terms) && !['no', '0'].includes(terms['user-scalable']),
              `${origin}: ${JSON.stringify(terms)}`);
  }, { width: 390, height: 844, ratio: 3, mobile: phone, touch: true });
});
