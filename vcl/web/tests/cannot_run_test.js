// A browser that cannot run the program: without JavaScript, and without WebAssembly or with
// a module it refuses, the page says why in itself rather than stay blank, titled with the
// form's caption all the same; what the runtime reported is shown there, and the console
// stays empty.
//   ENGINE=<engine> node cannot_run_test.js <histogram.html>
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const page = require('./page.js');

const [program] = process.argv.slice(2);

test('without JavaScript the page says it needs it', { skip: !page.engines.can('noJavaScript') },
     async () => {
  const browser = await page.engines.launch();
  try {
    await page.eachOrigin(program, async (url, origin) => {
      const tab = await page.open(browser, url, { javaScript: false });
      await tab.waitFor(() => document.readyState === 'complete');
      assert.equal(await tab.title(), 'Form1', origin);
      assert.deepEqual(await tab.evaluate(() => {
        const message = document.querySelector('.cannot-run');
        return [message.getClientRects().length > 0, message.textContent];
      }), [true, 'This page needs JavaScript to show the program.'], origin);
      await tab.finish();
    });
  } finally {
    await browser.close();
  }
});

// The ways a browser fails the module, each made by a script that runs before the page's.
const refusals = {
  'no WebAssembly': 'delete window.WebAssembly;',
  'a module that does not compile': `WebAssembly.instantiateStreaming = () =>
    Promise.reject(new WebAssembly.CompileError('the test refuses to compile it'));`,
  'a module that does not instantiate': `WebAssembly.instantiateStreaming = () =>
    Promise.reject(new WebAssembly.LinkError('the test refuses to instantiate it'));`,
};

test('a browser that cannot run the module shows why', { skip: !page.engines.can('preload') },
     async () => {
  const browser = await page.engines.launch();
  try {
    for (const [refusal, initScript] of Object.entries(refusals)) {
      await page.eachOrigin(program, async (url, origin) => {
        const what = `${refusal}, ${origin}`;
        const tab = await page.open(browser, url, { initScript });
        await tab.waitFor(() => document.querySelector('[role=alert]') !== null);
        const [text, reported] = await tab.evaluate(() => {
          const alert = document.querySelector('[role=alert]');
          return [alert.textContent, alert.querySelector('pre').textContent];
        });
        assert.match(text, /could not start the program/, what);
        assert.notEqual(reported, '', `${what}: reported`);
        assert.equal(await tab.title(), 'Form1', what);
        assert.equal(await tab.evaluate(
            () => document.querySelectorAll('body > div:not([hidden])').length), 0, `${what}: no form`);
        await tab.finish();
      });
    }
  } finally {
    await browser.close();
  }
});
