// The page's weight and how soon it shows its first frame.
//
// Usage: node bench/web_load.mjs SITE_DIR [LOADS]
//
// The weight is every file the page loads (index.html and what it asks for,
// as a server records it), each gzipped at level 9 as a server would send it.
// The first frame is timed in headless chromium with the page tests' flags:
// LOADS times (5 by default) a fresh context of one browser, its cache off,
// opens the page from a local server. The page resolves window.zanvikReady in
// the animation frame after the game's first frame went to the canvas, just
// before the browser paints it; a script added before the page's own reads
// the clock there, and on the way:
//   script: zanvik.js and page.js fetched and run (until page.js calls createZanvik)
//   module: the WebAssembly module unpacked, compiled and instantiated
//   start:  zanvik_start, the game's Load and its first frame composed and drawn
//   frame:  from there to the animation frame that shows it
// all in ms from the start of the navigation (performance.now()), and
//   html:   the page's first byte arrived (navigation timing's responseStart),
//           the browser's own part, the same for any page.
//
// Prints one line for the weight: the bytes gzipped of each file and their
// sum ("weight index.html=1072 page.js=3197 zanvik.js=62038 total=66307"),
// then one line a load: first frame, end of script, module ready, after
// zanvik_start, first byte of the page, in ms ("load 212.4 120.3 160.8 190.2 40.1").
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const site = path.resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 5);
process.env.ZANVIK_WEB_DIR = site;
const { launchBrowser, startServer } = createRequire(import.meta.url)('../tests/web/support.js');

// Injected before the page's own scripts.
function markLoad() {
  const marks = {};
  window.zanvikLoad = marks;
  const now = () => performance.now();
  // zanvik.js sets createZanvik twice (emscripten's, then the one that hands
  // it the module), and the page calls the last: each is wrapped, and the
  // marks are taken once.
  let create;
  Object.defineProperty(window, 'createZanvik', {
    configurable: true,
    get() {
      const original = create;
      return original && ((options) => {
        marks.script ??= now();
        return original(options).then((module) => {
          if (marks.module) return module;
          marks.module = now();
          const ccall = module.ccall;
          module.ccall = (name, ...rest) => {
            const result = ccall(name, ...rest);
            if (name === 'zanvik_start') marks.start = now();
            return result;
          };
          return module;
        });
      });
    },
    set(original) { create = original; },
  });
  let ready;
  Object.defineProperty(window, 'zanvikReady', {
    configurable: true,
    get: () => ready,
    set(promise) {
      ready = promise.then((value) => {
        marks.frame = now();
        return value;
      });
    },
  });
}

const server = await startServer();
const chromium = await launchBrowser();
try {
  const rows = [];
  let files = null;
  for (let load = 0; load < loads; ++load) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.evaluateOnNewDocument(markLoad);
    const asked = server.requests.length;
    await page.goto(server.url);
    await page.evaluate(() => window.zanvikReady);
    const marks = await page.evaluate(() => ({
      ...window.zanvikLoad, html: performance.getEntriesByType('navigation')[0].responseStart }));
    if (errors.length) throw new Error(`the page failed: ${errors.join('; ')}`);
    if (!files) files = server.requests.slice(asked);
    rows.push([marks.frame, marks.script, marks.module, marks.start, marks.html]);
    await context.close();
  }
  const weights = [...new Set(files)].map((name) => {
    const file = path.join(site, name === '/' ? 'index.html' : name);
    return [path.basename(file), zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length];
  });
  const total = weights.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(['weight', ...weights.map(([name, bytes]) => `${name}=${bytes}`), `total=${total}`].join(' '));
  for (const row of rows) console.log(['load', ...row.map((ms) => ms.toFixed(1))].join(' '));
} finally {
  await chromium.close();
  await server.close();
}
