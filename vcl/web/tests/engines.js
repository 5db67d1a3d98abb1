// The three browser engines the page is tested in, behind one small interface: Debian's
// Chromium through Playwright, Firefox ESR through Puppeteer over WebDriver BiDi, and WebKitGTK
// through its WebKitWebDriver (classic WebDriver, spoken here over HTTP). No driver downloads a
// browser. A test takes its engine from the ENGINE variable (chromium when unset) and asks the
// engine what it can do, so that what an engine cannot do is skipped by name rather than failed.
//
//   const browser = await engines.launch();
//   const tab = await browser.open(url, { ratio: 2 });
//   await tab.evaluate(() => document.title);  await tab.click(x, y);  await tab.press('Tab');
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const engine = process.env.ENGINE || 'chromium';

// What a driver may be unable to do, in the words a skip gives.
const abilities = {
  console: 'read the console',
  requests: 'see the requests',
  anyRatio: 'scale by a fractional ratio',
  colorScheme: 'choose the colour scheme',
  touch: 'touch',
  mobile: 'emulate a phone',
  noJavaScript: 'turn JavaScript off',
  preload: 'run a script before the page\'s own',
  accessibleTree: 'read the accessible tree',
  changeDensity: 'change the density of an open page',
  install: 'open a page in a lasting profile, tell whether it can be installed and cut the network',
  focusBack: 'bring the focus back into the page once Tab has taken it to the browser\'s own controls',
};

// What each engine's driver can do beyond opening, reading, clicking, typing and screenshots.
// Classic WebDriver tells nothing of the console or the network and runs no script before the
// page's own, and WebKitGTK scales by whole device pixels only.
const unable = {
  chromium: [],
  firefox: ['mobile', 'accessibleTree', 'install', 'focusBack'],
  webkit: ['console', 'requests', 'anyRatio', 'colorScheme', 'touch', 'mobile', 'noJavaScript',
           'preload', 'accessibleTree', 'changeDensity', 'install'],
}[engine];
if (!unable) throw new Error(`ENGINE=${engine}: not chromium, firefox or webkit`);
const capabilities = Object.fromEntries(Object.keys(abilities).map(a => [a, !unable.includes(a)]));

// Whether the engine can do `what` (a key of abilities); when it cannot, says so on the test's
// output, so that a skip is always named.
function can(what) {
  if (capabilities[what]) return true;
  console.log(`# ${engine}: skipped, the driver cannot ${abilities[what]}`);
  return false;
}

// The engine's browser on PATH, or the one CHROMIUM, FIREFOX or WEBKIT_BROWSER names.
function browserPath(variable, names, fallback) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return fallback;
}

const quietChromium = ['--disable-gpu', '--disable-quic', '--no-first-run',
                       '--disable-background-networking', '--disable-component-update',
                       '--disable-sync'];

// A script of the test's, run in the page before the page's own scripts where the driver can:
// it records what the browser refused under the page's security policy, which the console
// does not always tell over BiDi, and then runs the test's own `initScript`, if any.
function preloadScript(options) {
  return `(() => {
    window.__pageTest = [];
    document.addEventListener('securitypolicyviolation', e =>
        window.__pageTest.push('refused ' + e.violatedDirective + ' ' + e.blockedURI));
  })();
  ${options.initScript || ''}`;
}

// A function and its arguments as one expression for the page.
function expression(fn, args) {
  return typeof fn === 'string' ? fn : `(${fn})(...${JSON.stringify(args)})`;
}

// What Tab adds to a driver's page: polling, the named keys, and reading the recorder.
class Tab {
  constructor(driver, url) {
    this.driver = driver;
    this.url = url;
    this.engine = engine;
    this.messages = [];
    this.requests = [];
  }

  evaluate(fn, ...args) { return this.driver.evaluate(expression(fn, args)); }

  // Waits until `fn(...args)` is true in the page, for at most 30 s.
  async waitFor(fn, ...args) {
    const deadline = Date.now() + 30000;
    for (;;) {
      if (await this.evaluate(fn, ...args)) return;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn}`);
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  }

  title() { return this.evaluate(() => document.title); }
  click(x, y) { return this.driver.click(x, y); }
  tap(x, y) { return this.driver.tap(x, y); }
  // 'Tab', 'Shift+Tab', 'Space', 'Enter', 'Escape' or a single character.
  press(key) { return this.driver.press(key); }
  async type(text) {
    for (const character of text) await this.driver.press(character);
  }
  // A PNG of the visible page in device pixels.
  screenshot() { return this.driver.screenshot(); }
  // The bounding box in CSS pixels of the index-th element that `selector` finds.
  box(selector, index = 0) {
    return this.evaluate((s, i) => {
      const r = document.querySelectorAll(s)[i].getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    }, selector, index);
  }

  // The viewport's new size in CSS pixels at a new density, as a zoom or a move to another
  // screen gives it to an open page.
  changeDensity(width, height, ratio) { return this.driver.changeDensity(width, height, ratio); }

  // The engine's own page object (Playwright's or Puppeteer's), for what only it can do.
  get raw() { return this.driver.page; }

  // What the driver reported of the console, with what the preload script recorded.
  async observed() {
    const recorded = capabilities.preload && this.driver.scripting
        ? await this.evaluate(() => window.__pageTest || []) : [];
    return [...this.messages, ...recorded];
  }

  close() { return this.driver.close(); }
}

// Opens `url` in a Playwright or Puppeteer page, whose events have the same names, with what
// it asks of the network and writes to the console recorded on the tab.
async function recordedGoTo(page, tab, url) {
  page.on('request', request => tab.requests.push(request.url()));
  page.on('console', message => tab.messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', error => tab.messages.push(`uncaught: ${error.message}`));
  await page.goto(url);
}

// Chromium, through Playwright: a fresh context for each page.
async function launchChromium() {
  const { chromium } = require('playwright-core');
  const launchOptions = {
    executablePath: browserPath('CHROMIUM', ['chromium'], '/usr/bin/chromium'),
    headless: true,
    // Chromium refuses to start as root with its sandbox.
    chromiumSandbox: process.getuid() !== 0,
    args: quietChromium,
  };
  const browser = await chromium.launch(launchOptions);
  return {
    async open(url, options) {
      const contextOptions = {
        viewport: { width: options.width, height: options.height },
        deviceScaleFactor: options.ratio,
        colorScheme: options.colorScheme,
        isMobile: options.mobile,
        hasTouch: options.mobile || options.touch,
        javaScriptEnabled: options.javaScript !== false,
      };
      // A lasting profile, as a user's browser has, not a private window, which installs no
      // app: a browser of its own in a scratch folder, removed as the process ends.
      let context;
      if (options.profile) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'histogram-profile-'));
        process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
        context = await chromium.launchPersistentContext(folder,
                                                         { ...launchOptions, ...contextOptions });
      } else {
        context = await browser.newContext(contextOptions);
      }
      await context.addInitScript(preloadScript(options));
      const page = await context.newPage();
      const tab = new Tab({
        page,
        scripting: options.javaScript !== false,
        evaluate: script => page.evaluate(script),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        press: key => page.keyboard.press(key),
        screenshot: () => page.screenshot({ scale: 'device' }),
        // The override holds while its session does, which the context's close ends.
        async changeDensity(width, height, ratio) {
          const session = await context.newCDPSession(page);
          await session.send('Emulation.setDeviceMetricsOverride',
                             { width, height, deviceScaleFactor: ratio, mobile: false });
        },
        close: () => context.close(),
      }, url);
      await recordedGoTo(page, tab, url);
      return tab;
    },
    close: () => browser.close(),
  };
}

// Firefox ESR, through Puppeteer over WebDriver BiDi: a fresh browser context for each page.
async function launchFirefox() {
  const puppeteer = require('puppeteer-core');
  const launchWith = prefs => puppeteer.launch({
    browser: 'firefox',
    executablePath: browserPath('FIREFOX', ['firefox-esr', 'firefox'], '/usr/bin/firefox-esr'),
    headless: true,
    // Nothing of Firefox's own goes to the network.
    extraPrefsFirefox: {
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'app.update.enabled': false,
      ...prefs,
    },
  });
  // Firefox takes JavaScript's switch and the colour scheme as preferences of the whole
  // browser: a browser for each set of them.
  const browsers = new Map();
  const browserFor = async options => {
    const prefs = {};
    if (options.javaScript === false) prefs['javascript.enabled'] = false;
    if (options.colorScheme)
      prefs['layout.css.prefers-color-scheme.content-override'] = options.colorScheme === 'dark' ? 0 : 1;
    const key = JSON.stringify(prefs);
    if (!browsers.has(key)) browsers.set(key, await launchWith(prefs));
    return browsers.get(key);
  };
  return {
    async open(url, options) {
      const scripting = options.javaScript !== false;
      const context = await (await browserFor(options)).createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({
        width: options.width, height: options.height, deviceScaleFactor: options.ratio,
        hasTouch: Boolean(options.touch),
      });
      if (scripting) await page.evaluateOnNewDocument(preloadScript(options));
      // Puppeteer over BiDi knows no keypad Enter; the main one stands in for it.
      const keys = { Space: ' ', NumpadEnter: 'Enter' };
      const tab = new Tab({
        page,
        scripting,
        evaluate: script => page.evaluate(script),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        async press(key) {
          const parts = key.split('+').map(k => keys[k] || k);
          if (parts.length == 1 && parts[0].length == 1 && parts[0] !== ' ')
            return page.keyboard.type(parts[0]);
          for (const part of parts) await page.keyboard.down(part);
          for (const part of parts.reverse()) await page.keyboard.up(part);
        },
        screenshot: () => page.screenshot(),
        changeDensity: (width, height, ratio) =>
          page.setViewport({ width, height, deviceScaleFactor: ratio }),
        close: () => context.close(),
      }, url);
      await recordedGoTo(page, tab, url);
      return tab;
    },
    async close() {
      for (const browser of browsers.values()) await browser.close();
    },
  };
}

// A free port on 127.0.0.1 for a driver of our own.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// An X server of the test's own, for a browser that cannot run without a display.
async function privateDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0',
                                '1600x1200x24'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', code => reject(new Error(`Xvfb exited with ${code}`)));
    server.stdio[3].once('data', data => resolve(`:${data.toString().trim()}`));
  });
  return { display, stop: () => server.kill() };
}

// WebDriver's codes of the named keys.
const webDriverKeys = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Shift: '\uE008',
                        Space: ' ', NumpadEnter: '\uE007' };

// WebKitGTK's MiniBrowser through WebKitWebDriver, on a display of its own. The density is the
// browser's from its start (GDK_SCALE), so each page has a driver and a browser of its own.
async function launchWebKit() {
  const screen = await privateDisplay();
  const binary = browserPath('WEBKIT_BROWSER', [], [
    '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    '/usr/libexec/webkit2gtk-4.1/MiniBrowser',
  ].find(fs.existsSync));
  const drivers = new Set();
  return {
    async open(url, options) {
      if (!Number.isInteger(options.ratio)) throw new Error('WebKitGTK scales by whole pixels');
      const port = await freePort();
      const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
        env: { ...process.env, DISPLAY: screen.display, GDK_SCALE: String(options.ratio),
               GDK_BACKEND: 'x11' },
        stdio: 'ignore',
      });
      drivers.add(driver);
      const base = `http://127.0.0.1:${port}`;
      const call = async (method, route, body) => {
        for (let attempt = 0; ; ++attempt) {
          try {
            const response = await fetch(base + route, {
              method, headers: { 'Content-Type': 'application/json' },
              body: body === undefined ? undefined : JSON.stringify(body),
            });
            const { value } = await response.json();
            if (value && value.error) throw new Error(`${route}: ${value.error}: ${value.message}`);
            return value;
          } catch (error) {
            // The driver takes a moment to listen after it starts.
            if (attempt > 100 || !(error.cause && error.cause.code === 'ECONNREFUSED')) throw error;
            await new Promise(resolve => setTimeout(resolve, 50));
          }
        }
      };
      const { sessionId } = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
          binary, args: ['--automation'] } } },
      });
      const session = `/session/${sessionId}`;
      // The window's inner size is the viewport asked for.
      const inner = await call('POST', `${session}/execute/sync`, {
        script: 'return [outerWidth - innerWidth, outerHeight - innerHeight]', args: [] });
      await call('POST', `${session}/window/rect`,
                 { width: options.width + inner[0], height: options.height + inner[1] });
      const actions = list => call('POST', `${session}/actions`, { actions: list });
      const pointer = (type, x, y) => actions([{ type: 'pointer', id: 'pointer',
        parameters: { pointerType: type }, actions: [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }]);
      const tab = new Tab({
        scripting: true,
        async evaluate(script) {
          const result = await call('POST', `${session}/execute/async`, {
            script: `const done = arguments[0];
                     Promise.resolve().then(() => (${script})).then(
                         value => done({ value }), error => done({ error: String(error) }));`,
            args: [] });
          if (result.error) throw new Error(result.error);
          return result.value;
        },
        click: (x, y) => pointer('mouse', x, y),
        tap: (x, y) => pointer('touch', x, y),
        press(key) {
          const parts = key.split('+').map(k => webDriverKeys[k] || k);
          return actions([{ type: 'key', id: 'keyboard', actions: [
            ...parts.map(value => ({ type: 'keyDown', value })),
            ...parts.reverse().map(value => ({ type: 'keyUp', value }))] }]);
        },
        async screenshot() {
          return Buffer.from(await call('GET', `${session}/screenshot`), 'base64');
        },
        async close() {
          await call('DELETE', session);
          driver.kill();
          drivers.delete(driver);
        },
      }, url);
      await call('POST', `${session}/url`, { url });
      return tab;
    },
    async close() {
      for (const driver of drivers) driver.kill();
      screen.stop();
    },
  };
}

// The engine's browser, headless or on a display of its own. open(url, options) opens a page
// in a fresh profile: options are the viewport's width and height in CSS pixels (900 x 700),
// ratio (device pixels a CSS pixel, 1), colorScheme, mobile (a phone's touch screen and
// layout), touch, javaScript (true), initScript (a script run before the page's own, where
// the engine can) and profile (a lasting profile rather than a private one, where the engine
// can install).
async function launch() {
  const browser = await { chromium: launchChromium, firefox: launchFirefox,
                          webkit: launchWebKit }[engine]();
  return {
    engine,
    open: (url, options = {}) => browser.open(url, { width: 900, height: 700, ratio: 1,
                                                     ...options }),
    close: () => browser.close(),
  };
}

module.exports = { engine, capabilities, can, launch };
