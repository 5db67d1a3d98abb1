// The form used from the keyboard alone: Tab and Shift+Tab follow the stored tab order, Space
// and Enter on Start each draw the chart (two runs give the chart of one), Enter in the text
// box is a new line, and what is typed there stays and changes nothing else.
// The focusable controls stand in the document in the tab order, with no positive tab index,
// which would put them before the rest of a page, in the program's order and in the reverse.
//   ENGINE=<engine> node keyboard_test.js <histogram.html> <resources folder> <page of reversed tab order>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources, reversedProgram] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));
const focused = p => p.evaluate(() => document.activeElement.getAttribute('aria-label') ||
                                      document.activeElement.textContent);

test('the keyboard alone reaches Start, draws the chart and types into the text box', async () => {
  await page.eachShownPage(program, async (p, origin) => {
    await p.press('Tab');
    assert.equal(await focused(p), 'Start', `${origin}: the first Tab`);
    // A keyboard focus shows a ring around the button.
    assert.notEqual(await p.evaluate(() => getComputedStyle(document.activeElement).outlineStyle),
                    'none');
    await p.press('Space');
    await page.nextFrame(p);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: Space`);
    await p.press('Enter');
    await page.nextFrame(p);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: Enter after Space`);
    await p.press('Tab');
    assert.equal(await focused(p), 'Memo1', `${origin}: the second Tab`);
    await p.type('first');
    await p.press('Enter');
    await p.type('second');
    await p.press('Shift+Tab');
    assert.equal(await focused(p), 'Start', `${origin}: Shift+Tab`);
    assert.equal(await p.evaluate(() => document.querySelector('textarea').value), 'first\nsecond');
    await p.press('Enter');
    await page.nextFrame(p);
    assert.equal(await p.evaluate(() => document.querySelector('textarea').value), 'first\nsecond', 'the text stays');
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: a third run`);
  });
});

test('the focusable controls come in the document in the tab order', async () => {
  for (const [file, order] of [[program, ['Start', 'Memo1']], [reversedProgram, ['Memo1', 'Start']]]) {
    await page.eachShownPage(file, async (p, origin) => {
      const what = `${path.basename(file)}, ${origin}`;
      const controls = await p.evaluate(() => [...document.querySelectorAll('body *')].map(
          e => [e.getAttribute('aria-label') || e.textContent, e.tabIndex]));
      assert.deepEqual(controls.filter(([, index]) => index > 0), [], `${what}: positive`);
      assert.deepEqual(controls.filter(([, index]) => index === 0).map(([name]) => name), order,
                       `${what}: the document's order`);
      for (const name of order) {
        await p.press('Tab');
        assert.equal(await focused(p), name, `${what}: Tab`);
      }
    });
  }
});
