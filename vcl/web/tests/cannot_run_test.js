// A browser that cannot run the program: without JavaScript, and without WebAssembly or with
// a module it refuses, the page says why in itself rather than stay blank, titled with the
// form's caption all the same; what the runtime reported is shown there, and the console
// stays empty.
//   node cannot_run_test.js <histogram.html>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const page = require('./page.js');

const [program] = process.argv.slice(2);

test('without JavaScript the page says it needs it', async () => {
  const browser = await page.launch();
  try {
    await page.eachOrigin(program, async (url, origin) => {
      const opened = await page.open(browser, url, { javaScriptEnabled: false });
      const p = opened.page;
      assert.equal(await p.title(), 'Form1', origin);
      const message = p.locator('.cannot-run');
      assert.ok(await message.isVisible(), origin);
      assert.equal(await message.textContent(), 'This page needs JavaScript to show the program.',
                   origin);
      await opened.finish();
    });
  } finally {
    await browser.close();
  }
});

// The ways a browser fails the module, each made by a script that runs before the page's.
const refusals = {
  'no WebAssembly': 'delete window.WebAssembly;',
  'a module that does not compile': `WebAssembly.Module = function() {
    throw new WebAssembly.CompileError('the test refuses to compile it');
  };`,
  'a module that does not instantiate': `WebAssembly.Instance = function() {
    throw new WebAssembly.LinkError('the test refuses to instantiate it');
  };`,
};

test('a browser that cannot run the module shows why', async () => {
  const browser = await page.launch();
  try {
    for (const [refusal, script] of Object.entries(refusals)) {
      await page.eachOrigin(program, async (url, origin) => {
        const what = `${refusal}, ${origin}`;
        const opened = await page.open(browser, url, { initScript: script });
        const p = opened.page;
        const alert = p.getByRole('alert');
        await alert.waitFor();
        assert.match(await alert.textContent(), /could not start the program/, what);
        assert.notEqual(await alert.locator('pre').textContent(), '', `${what}: reported`);
        assert.equal(await p.title(), 'Form1', what);
        assert.equal(await p.locator('body > div:not([hidden])').count(), 0, `${what}: no form`);
        await opened.finish();
      });
    }
  } finally {
    await browser.close();
  }
});
