// The form as a screen reader reads it, from the accessible tree the browser itself builds:
// the pictures are images named after their views, the button is "Start" and the text box
// "Memo1". Its colours are the browser's system colours, so a dark scheme darkens the form,
// while the chart stays as drawn, black on white.
//   ENGINE=<engine> node accessible_test.js <histogram.html>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const page = require('./page.js');

const [program] = process.argv.slice(2);

// The named nodes of the browser's accessible tree, as role and name, in tree order.
async function accessibleTree(tab) {
  const session = await tab.raw.context().newCDPSession(tab.raw);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter(n => !n.ignored && n.name && n.name.value)
      .map(n => `${n.role.value} "${n.name.value}"`)
      .filter(n => !n.startsWith('RootWebArea') && !n.startsWith('StaticText') &&
                   !n.startsWith('InlineTextBox'));
}

test('the accessible tree names every control', { skip: !page.engines.can('accessibleTree') }, async () => {
  const browser = await page.engines.launch();
  try {
    await page.eachOrigin(program, async (url, origin) => {
      const tab = await page.open(browser, url);
      await page.shown(tab);
      assert.deepEqual(await accessibleTree(tab),
                       ['image "Image1"', 'image "Image2"', 'button "Start"', 'textbox "Memo1"'],
                       origin);
      await tab.finish();
    });
  } finally {
    await browser.close();
  }
});

test('a dark scheme darkens the form but not the chart', { skip: !page.engines.can('colorScheme') },
     async () => {
  const browser = await page.engines.launch();
  try {
    const backgrounds = {};
    for (const colorScheme of ['light', 'dark']) {
      const p = await page.open(browser, `file://${program}`, { colorScheme });
      await page.shown(p);
      backgrounds[colorScheme] = await p.evaluate(() => ['div', 'textarea'].map(
          tag => getComputedStyle(document.querySelector(tag)).backgroundColor));
      page.assertPoints(await page.canvasPoints(p, 1), 329, 505, () => 0xffffff,
                        `${colorScheme}: the chart`);
      await p.finish();
    }
    const luminance = colour => colour.match(/\d+/g).slice(0, 3).map(Number)
        .reduce((sum, c) => sum + c, 0);
    for (const i of [0, 1])
      assert.ok(luminance(backgrounds.dark[i]) < luminance(backgrounds.light[i]),
                `${backgrounds.dark[i]} is darker than ${backgrounds.light[i]}`);
  } finally {
    await browser.close();
  }
});
