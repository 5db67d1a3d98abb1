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
    const tab = await page.open(browser, `file://${suite}`);
    const report = () => tab.evaluate(() => Module.windowSuite);
    try {
      await tab.waitFor(() => Module.windowSuite.status !== null);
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
