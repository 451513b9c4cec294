// The page's weight and how soon it shows its first frame, beside an empty
// canvas page, on this machine's processor and on one four times slower.
//
// Usage: node bench/web_load.mjs SITE_DIR [LOADS [OTHER_DIR]]
//
// With OTHER_DIR, another build of the page (the build before a change,
// say) is loaded in every round as well, as the page "other", served from
// the same server under /other/.
//
// The weight is every file the page loads (index.html, what it asks for and
// its worker, as a server records it), each gzipped at level 9 as a server
// would send it; not what the worker then keeps for later.
//
// The first frame is timed in headless chromium with the page tests' flags,
// for the game's page and for bench/empty_canvas.html (a canvas of the
// game's size, drawn by a timer 16 ms after its script runs): LOADS rounds
// (5 by default) of four fresh loads, each page at full speed and with
// DevTools' CPU throttling at 4× (Emulation.setCPUThrottlingRate, which
// slows the page's main thread as a phone's processor would), each in a
// fresh context of one browser with its cache off, from a local server.
// A page's first frame is the browser's first contentful paint: the first
// frame painted with something drawn in it, the same rule for both pages.
// A load fails if that paint came before the page first drew into its
// canvas, since it would then time something else than the game's picture.
//
// Script added before the page's own reads the clock on the way, in ms from
// the start of the navigation (performance.now()):
//   html:     the page's first byte arrived (navigation timing's responseStart)
//   drawn:    the page first drew into its canvas, or showed the game's
//             title screen, whose picture lies behind the canvas
//   frame:    the animation frame after that, just before the browser paints it
//   painted:  the first contentful paint (the first frame)
// and for the game's page:
//   script:   zanvik.js and page.js fetched and run (until page.js calls createZanvik)
//   compiled: the WebAssembly module unpacked, compiled and instantiated
//   main:     the game's main run (the form built, its pictures drawn)
//   start:    zanvik_start returned: the game's Load, its first frame
//             composed and drawn, and the style and layout that the focus
//             on START forces
//
// Prints one line for the weight: the bytes gzipped of each file and their
// sum ("weight index.html=1072 page.js=3197 zanvik.js=62038 total=66307"),
// then one line a load: the throttling rate, the page (game or empty), then
// painted, frame, html, drawn, script, compiled, main, start in ms, "-" where
// the page has no such step
// ("load 4 game 1210.3 1190.2 30.1 1150.7 420.0 700.2 905.9 1160.1").
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 5);
const other = process.argv[4] && path.resolve(process.argv[4]);
process.env.ZANVIK_WEB_DIR = site;
const { launchBrowser, startServer } = createRequire(import.meta.url)('../tests/web/support.js');

const rates = [1, 4];
const steps = ['painted', 'frame', 'html', 'drawn', 'script', 'compiled', 'main', 'start'];

// Injected before the page's own scripts.
function markLoad() {
  const marks = {};
  const now = () => performance.now();
  let done;
  window.zanvikLoad = new Promise((resolve) => { done = resolve; });
  const finish = () => {
    if (marks.frame === undefined || marks.painted === undefined) return;
    marks.html = performance.getEntriesByType('navigation')[0].responseStart;
    done(marks);
  };

  // The first draw into the canvas, the page's own or its offscreen surface.
  const drawn = () => {
    if (marks.drawn !== undefined) return;
    marks.drawn = now();
    requestAnimationFrame(() => {
      marks.frame = now();
      finish();
    });
  };
  for (const type of [window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D]) {
    if (!type) continue;
    for (const name of ['putImageData', 'fillRect', 'drawImage']) {
      const original = type.prototype[name];
      type.prototype[name] = function (...args) {
        drawn();
        return original.apply(this, args);
      };
    }
  }
  // Or the game's title screen, its picture behind the canvas, shown.
  new MutationObserver((changes, observer) => {
    const game = document.getElementById('game');
    if (!game || game.style.visibility === 'hidden') return;
    observer.disconnect();
    drawn();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name !== 'first-contentful-paint') continue;
      marks.painted = entry.startTime;
      finish();
    }
  }).observe({ type: 'paint', buffered: true });

  // The module instantiated, compiled before or on the way.
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = (...args) => instantiate(...args).then((result) => {
      marks.compiled ??= now();
      return result;
    });
  }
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
          if (marks.main !== undefined) return module;
          marks.main = now();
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
}

// One fresh load of url at a CPU throttling rate: its marks.
async function load(browser, url, rate) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate });
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.evaluateOnNewDocument(markLoad);
    await page.goto(url);
    // A page that never paints anything contentful would be waited for forever.
    const marks = await page.evaluate((wait) => Promise.race([
      window.zanvikLoad, new Promise((resolve) => setTimeout(resolve, wait, null))]), 30000);
    if (!marks) throw new Error(`${url} painted nothing contentful within 30 s`);
    if (errors.length) throw new Error(`${url} failed: ${errors.join('; ')}`);
    if (marks.painted < marks.drawn) {
      throw new Error(`${url} painted its first content at ${marks.painted.toFixed(1)} ms, before it ` +
                      `drew into its canvas at ${marks.drawn.toFixed(1)} ms: that paint is not its first frame`);
    }
    return marks;
  } finally {
    await context.close();
  }
}

const also = { '/empty.html': path.join(here, 'empty_canvas.html') };
if (other) {
  for (const file of fs.readdirSync(other)) also[`/other/${file}`] = path.join(other, file);
  also['/other/'] = path.join(other, 'index.html');
}
const server = await startServer({ also });
const chromium = await launchBrowser();
try {
  const pages = { game: server.url, empty: `${server.url}empty.html`,
                  ...(other ? { other: `${server.url}other/` } : {}) };
  const rows = [];
  let files = null;
  // Round by round, every page at every rate, so that a busy moment of the
  // machine falls on one round rather than on one side.
  for (let round = 0; round < loads; ++round) {
    for (const rate of rates) {
      for (const [name, url] of Object.entries(pages)) {
        const asked = server.requests.length;
        const marks = await load(chromium.browser, url, rate);
        // What the page asks for, up to its worker: what the worker keeps
        // for later it asks for once installed, and it may be on the way.
        if (!files && name === 'game') {
          const asks = server.requests.slice(asked);
          const worker = asks.indexOf('/worker.js');
          files = worker < 0 ? asks : asks.slice(0, worker + 1);
        }
        rows.push([rate, name, ...steps.map((step) => (marks[step] === undefined ? '-' : marks[step].toFixed(1)))]);
      }
    }
  }
  const weights = [...new Set(files)].map((name) => {
    const file = path.join(site, name === '/' ? 'index.html' : name);
    return [path.basename(file), zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length];
  });
  const total = weights.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(['weight', ...weights.map(([name, bytes]) => `${name}=${bytes}`), `total=${total}`].join(' '));
  for (const row of rows) console.log(['load', ...row].join(' '));
} finally {
  await chromium.close();
  await server.close();
}
