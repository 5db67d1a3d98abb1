// The page as an app: served, Chromium finds nothing in the way of installing it, and once
// opened it opens again with the network gone and the server stopped, and draws the chart.
// From disk it names no manifest and registers no worker: it asks for nothing.
//   node install_test.js <histogram.html> <resources folder>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require('./page.js');

const [program, resources] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));

// Until the worker has kept the page's files and is the one that answers for them.
function workerActivated(p) {
  return p.waitForFunction(async () =>
    (await navigator.serviceWorker.ready).active.state === 'activated');
}

test('served, the page is installable and works offline once opened', async () => {
  const profile = await page.launchProfile();
  const server = await page.serve(path.dirname(program));
  let stopped = false;
  try {
    const url = server.url(path.basename(program));
    const opened = await page.openIn(profile, url);
    const p = opened.page;
    await page.shown(p);
    await workerActivated(p);
    const cdp = await opened.context.newCDPSession(p);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                     'nothing keeps the page from being installed');
    await cdp.detach();

    await opened.context.setOffline(true);
    await server.stop();
    stopped = true;
    await p.reload();
    await page.shown(p);
    await page.clickStart(p);
    await page.nextFrame(p);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      'the chart drawn offline');
    await opened.finish();
  } finally {
    if (!stopped) await server.stop();
    await profile.close();
  }
});

test('from disk, the page names no manifest and registers no worker', async () => {
  const browser = await page.launch();
  try {
    const opened = await page.open(browser, `file://${program}`);
    const p = opened.page;
    await page.shown(p);
    // The worker would be registered once the page has loaded.
    await p.waitForLoadState('load');
    await page.nextFrame(p);
    assert.equal(await p.locator('link[rel=manifest]').count(), 0, 'no manifest');
    assert.equal(opened.context.serviceWorkers().length, 0, 'no worker');
    await opened.finish();
  } finally {
    await browser.close();
  }
});
