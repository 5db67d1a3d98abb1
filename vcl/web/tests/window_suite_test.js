// The main window's tests written once for every backend (app/tests/window_suite.cpp), run
// on the page: the suite's own page, opened from disk, runs them through the page's DOM
// (app/tests/window_driver_web.cpp) and keeps GoogleTest's output, which is shown here. A
// suite that fails, stops or does not finish fails the test.
//   ENGINE=<engine> node window_suite_test.js <window_suite_web.html>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const page = require('./page.js');

const [suite] = process.argv.slice(2);

test('the window suite passes on the page', async () => {
  const browser = await page.engines.launch();
  try {
    // The suite's tests a driver cannot take part in stay out, each named by the skip.
    const left = [];
    if (!page.engines.can('focusBack'))
      left.push('WindowSuite.TabMovesBetweenTheButtonAndTheTextBoxOnlyAndSpaceOrEnterClicks');
    const filter = left.length ? `?gtest_filter=-${left.join(':')}` : '';
    const tab = await page.open(browser, `file://${suite}${filter}`);
    const report = () => tab.evaluate(() => Module.windowSuite);
    try {
      // The suite asks for the keys it presses (window_driver_web.js), which only this
      // driver can press as a user does.
      for (;;) {
        await tab.waitFor(() => Module.windowSuite.status !== null || !!Module.windowSuite.key);
        const key = await tab.evaluate(() => Module.windowSuite.key && Module.windowSuite.key.name);
        if (!key) break;
        await tab.press(key);
        await tab.evaluate(() => {
          const asked = Module.windowSuite.key;
          Module.windowSuite.key = null;
          asked.pressed();
        });
      }
    } finally {
      console.log((await report()).output.join('\n'));
    }
    const { status } = await report();
    // With what the console told of it, where the driver reads the console: the page itself
    // may hear no more of an error than "Script error.".
    if (status !== 0) assert.fail(`the suite failed (${status}): ${await tab.observed()}`);
    await tab.finish();
  } finally {
    await browser.close();
  }
});
