// The page's .zip as a user gets it: CPack makes it, it unpacks into one folder holding the
// page, the licence and the files that make the served page installable (its manifest, worker
// and icons, as built beside the page), and the unpacked page, opened from disk and from a
// server, draws the chart on a click.
//   ENGINE=<engine> node package_test.js <cpack> <CPackConfig.cmake> <LICENSE> <resources folder> <histogram.html>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const page = require('./page.js');

const [cpack, config, licence, resources, program] = process.argv.slice(2);
const chart = page.referenceChart(page.readBmp(path.join(resources, 'source.bmp')));

test('the .zip holds the page, the licence and the install files, and the unpacked page works', async () => {
  const work = page.scratch();
  execFileSync(cpack, ['--config', config, '-B', work], { stdio: 'ignore' });
  const zips = fs.readdirSync(work).filter(name => name.endsWith('.zip'));
  assert.equal(zips.length, 1, 'one .zip');
  const unpacked = path.join(work, 'unpacked');
  execFileSync('unzip', ['-q', path.join(work, zips[0]), '-d', unpacked]);
  const [folder] = fs.readdirSync(unpacked);
  assert.equal(folder, path.basename(zips[0], '.zip'), 'one folder named as the .zip');
  const installFiles = ['histogram-192.png', 'histogram-512.png', 'histogram-worker.js',
                        'histogram.webmanifest'];
  assert.deepEqual(fs.readdirSync(path.join(unpacked, folder)).sort(),
                   ['LICENSE.txt', ...installFiles, 'histogram.html'].sort());
  assert.ok(fs.readFileSync(path.join(unpacked, folder, 'LICENSE.txt'))
                .equals(fs.readFileSync(licence)), 'the licence');
  for (const name of ['histogram.html', ...installFiles]) {
    assert.ok(fs.readFileSync(path.join(unpacked, folder, name))
                  .equals(fs.readFileSync(path.join(path.dirname(program), name))), name);
  }
  await page.eachShownPage(path.join(unpacked, folder, 'histogram.html'), async (p, origin) => {
    await page.clickStart(p);
    await page.nextFrame(p);
    page.assertPoints(await page.canvasPoints(p, 1), 329, 505, page.chartColour(chart),
                      `${origin}: the chart`);
  });
});
