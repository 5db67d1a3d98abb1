// A failure in the middle of the Start action: the page whose chart fails at its n-th point
// shows the error box, keeps the points drawn before it, takes no input while the box is open,
// and goes on; the next click draws the whole chart.
//   ENGINE=<engine> node failure_test.js <failing page> <resources folder> <n> <message>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources, failAt, message] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));
const caption = path.basename(program, '.html');

test('a failure part-way through Start keeps what was drawn and the next click completes it',
     async () => {
  await page.eachShownPage(program, async (p, origin) => {
    const click = () => page.clickStart(p);
    await click();
    await p.waitFor(() => document.querySelector('dialog[open]') !== null);
    assert.deepEqual(await page.errorBox(p), [caption, message], origin);
    await page.nextFrame(p);
    const drawnSoFar = (x, y) => {
      const order = chart.drawingOrder(x, y);
      return order >= 0 && order < Number(failAt) ? 0x000000 : 0xffffff;
    };
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, drawnSoFar, `${origin}: partial`);
    // While the box is open the form takes no click.
    await click();
    await page.nextFrame(p);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, drawnSoFar,
                      `${origin}: no click while the box is open`);
    assert.equal(await p.evaluate(() => document.activeElement.textContent), 'OK',
                 `${origin}: the box keeps the focus`);
    await p.press('Enter');
    await p.waitFor(() => document.querySelector('dialog') === null);
    await click();
    await page.nextFrame(p);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: the next click`);
    assert.equal(await p.evaluate(() => document.querySelectorAll('dialog').length), 0, origin);
  });
});
