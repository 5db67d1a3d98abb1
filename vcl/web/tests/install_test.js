// The page as an app: served, Chromium finds nothing in the way of installing it, and once
// opened it opens again with the network gone and the server stopped, and draws the chart.
// From disk it names no manifest and registers no worker: it asks for nothing.
//   ENGINE=<engine> node install_test.js <histogram.html> <resources folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));

// Until the worker has kept the page's files and is the one that answers for them.
function workerActivated(tab) {
  return tab.waitFor(async () =>
    (await navigator.serviceWorker.ready).active.state === 'activated');
}

test('served, the page is installable and works offline once opened',
     { skip: !page.engines.can('install') }, async () => {
  const browser = await page.engines.launch();
  const server = await page.serve(path.dirname(program));
  let stopped = false;
  try {
    const tab = await page.open(browser, server.url(path.basename(program)), { profile: true });
    await page.shown(tab);
    await workerActivated(tab);
    const context = tab.raw.context();
    const cdp = await context.newCDPSession(tab.raw);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                     'nothing keeps the page from being installed');
    await cdp.detach();
    assert.deepEqual(server.missing, [], 'the page asked its server for nothing it lacks');

    await context.setOffline(true);
    await server.stop();
    stopped = true;
    await tab.raw.reload();
    await page.shown(tab);
    await page.clickStart(tab);
    await page.nextFrame(tab);
    page.assertPoints(await page.canvasPoints(tab, 1), 329, 505, page.chartColour(chart),
                      'the chart drawn offline');
    await tab.finish();
  } finally {
    if (!stopped) await server.stop();
    await browser.close();
  }
});

test('from disk, the page names no manifest and registers no worker', async () => {
  const browser = await page.engines.launch();
  try {
    const tab = await page.open(browser, `file://${program}`);
    await page.shown(tab);
    // The worker would be registered once the page has loaded.
    await tab.waitFor(() => document.readyState === 'complete');
    await page.nextFrame(tab);
    assert.equal(await tab.evaluate(() => document.querySelectorAll('link[rel=manifest]').length),
                 0, 'no manifest');
    assert.equal(await tab.evaluate(async () => {
      try {
        return (await navigator.serviceWorker.getRegistrations()).length;
      } catch {
        return 0;  // no worker can be registered from disk at all
      }
    }), 0, 'no worker');
    await tab.finish();
  } finally {
    await browser.close();
  }
});
