// Lighthouse on the page as a web server on this machine serves it: once plain, once with its
// files gzip-compressed (Content-Encoding: gzip), each on a phone (Lighthouse's default: an
// emulated mid-range phone, its CPU slowed four times and a slow 4G network simulated) and
// on a desktop (Lighthouse's desktop settings). For each it prints the scores of performance,
// accessibility, best practices and SEO, the performance metrics, and every audit that fails.
// Lighthouse drives a Chromium of our own, headless, that sends nothing to the network.
//   NODE_PATH=<lighthouse>/node_modules node lighthouse_bench.js <histogram.html>
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const zlib = require('node:zlib');

const page = path.resolve(process.argv[2]);
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                 'cumulative-layout-shift', 'speed-index'];

// Lighthouse is an ES module; NODE_PATH, which finds it in the build tree, is read by require
// alone, so its files are found through require and imported by their paths.
const importFromDriver = name => import(pathToFileURL(require.resolve(name)).href);

// What a static server says each of the page's files is.
const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the page's folder as a static server does: the page and the files beside it that
// make it installable, each gzip-compressed when `compress` is; anything else is 404.
async function serve(compress) {
  const folder = path.dirname(page);
  const server = http.createServer((request, response) => {
    const file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const bytes = fs.readFileSync(file);
    const body = compress ? zlib.gzipSync(bytes, { level: 9 }) : bytes;
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length, ...(compress ? { 'Content-Encoding': 'gzip' } : {}),
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/${path.basename(page)}`,
    // Chromium keeps its connections open: they are cut once Lighthouse is done with the page.
    stop: () => new Promise(resolve => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Debian's Chromium with a fresh profile, its debugging port chosen by itself and read from
// what it prints; the sandbox is off only for root, where Chromium refuses to start with it.
async function launchChromium(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`, '--remote-debugging-port=0'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const chromium = spawn(process.env.CHROMIUM || '/usr/bin/chromium', [...args, 'about:blank'],
                         { stdio: ['ignore', 'ignore', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let printed = '';
    chromium.stderr.on('data', chunk => {
      printed += chunk;
      const listening = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(printed);
      if (listening) resolve(Number(listening[1]));
    });
    chromium.on('exit', code => reject(new Error(`Chromium ended (${code}): ${printed}`)));
  });
  chromium.stderr.resume();
  return {
    port,
    close: () => new Promise(resolve => {
      chromium.once('exit', resolve);
      chromium.kill();
    }),
  };
}

// Lighthouse's verdict on an audit as its report shows it: one scored below 0.9 fails, and
// audits that are only informative, manual or not applicable have no verdict.
const fails = audit =>
  audit.scoreDisplayMode === 'error' ||
  (audit.score !== null && audit.score < 0.9 &&
   !['informative', 'manual', 'notApplicable'].includes(audit.scoreDisplayMode));

function print(what, lhr) {
  const score = id => {
    const value = lhr.categories[id].score;
    return value === null ? '-' : Math.round(value * 100);
  };
  console.log(`\n${what}: ${categories.map(id => `${id} ${score(id)}`).join(', ')}`);
  const metric = id => `${lhr.audits[id].title} ${lhr.audits[id].displayValue}`;
  console.log(`  ${metrics.map(metric).join(', ')}`);
  for (const id of categories) {
    for (const ref of lhr.categories[id].auditRefs) {
      const audit = lhr.audits[ref.id];
      if (!fails(audit)) continue;
      const shown = audit.displayValue ? ` (${audit.displayValue})` : '';
      const why = audit.explanation || audit.errorMessage;
      console.log(`  ${id}: ${audit.id}, score ${audit.score}: ${audit.title}${shown}` +
                  (why ? `: ${why}` : ''));
      // What the browser wrote, for an audit of the console.
      if (audit.id === 'errors-in-console')
        for (const item of audit.details.items) console.log(`    ${item.source}: ${item.description}`);
    }
  }
  for (const warning of lhr.runWarnings) console.log(`  warning: ${warning}`);
}

(async () => {
  const { default: lighthouse } = await importFromDriver('lighthouse/core/index.js');
  const { default: desktop } = await importFromDriver('lighthouse/core/config/desktop-config.js');
  const html = fs.readFileSync(page);
  const servings = [
    { name: 'plain', compress: false, size: html.length },
    { name: 'gzip', compress: true, size: zlib.gzipSync(html, { level: 9 }).length },
  ];
  const formFactors = [{ name: 'mobile', config: undefined }, { name: 'desktop', config: desktop }];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'histogram-lighthouse-'));
  const chromium = await launchChromium(profile);
  try {
    for (const serving of servings) {
      const server = await serve(serving.compress);
      try {
        for (const formFactor of formFactors) {
          const result = await lighthouse(
              server.url, { port: chromium.port, logLevel: 'error', onlyCategories: categories },
              formFactor.config);
          const size = `${(serving.size / 1000).toFixed(1)} KB`;
          print(`${serving.name} (${size}), ${formFactor.name}`, result.lhr);
        }
      } finally {
        await server.stop();
      }
    }
  } finally {
    await chromium.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
