// The page's weight, and how soon a player on a slow phone sees it and has
// START answer, beside an empty canvas page.
//
// Usage: node bench/web_load.mjs SITE_DIR [ROUNDS] [--trace FILE]
//
// The weight is every file the page loads (index.html, what it asks for and
// its worker, as the server records it), each gzipped at level 9; not what
// the worker then keeps for later.
//
// The loads are timed in headless chromium with the page tests' flags, the
// files served gzipped as a static host serves them, for the game's page and
// for bench/empty_canvas.html (a canvas of the game's size, drawn by a timer
// 16 ms after its script runs) from the same server: ROUNDS rounds (9 by
// default) of four fresh loads, each page under two profiles in turn, each
// load in a fresh context of one browser with its cache off:
//   mobile: Lighthouse's mobile profile, by DevTools' own emulation: the
//           page's main thread 4× slower (Emulation.setCPUThrottlingRate),
//           and every request 150 ms of round trip, 1.6 Mbit/s down and
//           750 kbit/s up (Network.emulateNetworkConditions)
//   fast:   neither, the machine's processor and the local server
// A page's first frame is the browser's first contentful paint, the same
// rule for both pages; a load fails if that paint came before the page
// first drew into a canvas or showed a picture, since it would then time
// something else than the game's picture. On the game's page, a click on START is delivered as
// soon as START is there to be seen (the first contentful paint is over and
// the button shows), by DevTools' input (Input.dispatchMouseEvent, a real
// press and release at its centre); START has answered in the animation
// frame after the race's first tick, which the page, opened with ?trace,
// tells by the tick's line in window.zanvikTrace.
//
// Script added before the page's own reads the clock on the way, in ms from
// the start of the navigation (performance.now()):
//   painted:  the first contentful paint (the first frame)
//   frame:    the animation frame after the page first drew
//   html:     the page's HTML arrived whole (navigation timing's responseEnd)
//   drawn:    the page first drew into a canvas, showed a picture, or showed
//             the game's title screen, whose picture lies behind the canvas
// and for the game's page, where the page has such a step:
//   script:   the page's scripts run (page.js calls createZanvik)
//   compiled: the WebAssembly module compiled and instantiated
//   main:     the game's main run (the form built, its pictures drawn)
//   start:    zanvik_start returned
//   clicked:  the click on START reached the page
//   answered: the animation frame after START's first tick
//
// Prints one line for the weight: the bytes gzipped of each file and their
// sum ("weight index.html=1072 page.js=3197 zanvik.js=62038 total=66307"),
// then one line a load: its round, the profile, the page (game or empty),
// then painted, frame, html, drawn, script, compiled, main, start, clicked,
// answered in ms, "-" where the page has no such step
// ("load 1 mobile game 768.0 760.2 ...").
//
// With --trace FILE, one more load of the game under the mobile profile is
// recorded with DevTools' tracing into FILE, and lines starting "trace" say
// where its time went: each request's start, first byte and end, and the
// main thread's work between the navigation and START's answer, by kind.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const traceAt = args.indexOf('--trace');
const traceFile = traceAt < 0 ? null : args.splice(traceAt, 2)[1];
const site = path.resolve(args[0] || 'build-web');
const rounds = Number(args[1] || 9);
process.env.ZANVIK_WEB_DIR = site;
const { launchBrowser, startServer } = createRequire(import.meta.url)('../tests/web/support.js');

// Lighthouse's mobile profile, its figures as Lighthouse writes them.
const kbit = 1024 / 8;
const profiles = {
  mobile: { cpu: 4, network: { offline: false, latency: 150, downloadThroughput: 1638.4 * kbit,
                               uploadThroughput: 750 * kbit } },
  fast: { cpu: 1, network: null },
};
const steps = ['painted', 'frame', 'html', 'drawn', 'script', 'compiled', 'main', 'start', 'clicked',
               'answered'];

// Injected before the page's own scripts.
function markLoad() {
  const marks = {};
  const now = () => performance.now();
  const game = !location.pathname.endsWith('/empty.html');
  let done;
  window.zanvikLoad = new Promise((resolve) => { done = resolve; });
  const finish = () => {
    if (marks.frame === undefined || marks.painted === undefined) return;
    if (game && marks.answered === undefined) return;
    marks.html = performance.getEntriesByType('navigation')[0].responseEnd;
    done(marks);
  };

  // The first draw into a canvas, the page's own or its offscreen surface.
  const drawn = () => {
    if (marks.drawn !== undefined) return;
    marks.drawn = now();
    requestAnimationFrame(() => {
      marks.frame = now();
      finish();
    });
  };
  // Or a picture shown in its place while the module loads.
  document.addEventListener('load', (event) => {
    if (event.target instanceof HTMLImageElement) drawn();
  }, true);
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

  // START, once it is there to be seen: the first contentful paint is over
  // and the button shows. The bench's side then clicks it for real.
  const start = () => [...document.querySelectorAll('button')].find(
    (button) => button.textContent.trim() === 'START');
  const clickWhenSeen = () => {
    if (!game || marks.asked !== undefined || marks.painted === undefined) return;
    const button = start();
    const box = button && !button.hidden && button.getBoundingClientRect();
    if (!box || !box.width || !box.height) return;
    marks.asked = now();
    window.zanvikClickAt(box.left + box.width / 2, box.top + box.height / 2);
  };
  new MutationObserver(clickWhenSeen).observe(document, { subtree: true, childList: true, attributes: true });
  addEventListener('click', (event) => {
    if (event.isTrusted && event.target === start()) marks.clicked ??= now();
  }, true);
  // The game's title screen is shown before its module runs.
  new MutationObserver((changes, observer) => {
    const shown = document.getElementById('game');
    if (!shown || shown.style.visibility === 'hidden') return;
    observer.disconnect();
    drawn();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name !== 'first-contentful-paint') continue;
      marks.painted = entry.startTime;
      clickWhenSeen();
      finish();
    }
  }).observe({ type: 'paint', buffered: true });

  // The race's first tick, told by its line in the page's trace.
  let trace;
  Object.defineProperty(window, 'zanvikTrace', {
    configurable: true,
    get() { return trace; },
    set(lines) {
      trace = lines;
      lines.push = function (...added) {
        if (marks.ticked === undefined && added.some((line) => line.startsWith('{"tick"'))) {
          marks.ticked = now();
          requestAnimationFrame(() => {
            marks.answered = now();
            finish();
          });
        }
        return Array.prototype.push.apply(this, added);
      };
    },
  });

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

// One fresh load of url under a profile: its marks. With tracing, the load
// is recorded into that file.
async function load(browser, url, profile, tracing = null) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
    if (profile.network) {
      await devtools.send('Network.enable');
      await devtools.send('Network.emulateNetworkConditions', profile.network);
    }
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.exposeFunction('zanvikClickAt', async (x, y) => {
      for (const type of ['mousePressed', 'mouseReleased']) {
        await devtools.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
      }
    });
    await page.evaluateOnNewDocument(markLoad);
    if (tracing) await page.tracing.start({ path: tracing, categories: traceCategories });
    await page.goto(url);
    // A page that never paints anything contentful would be waited for forever.
    const marks = await page.evaluate((wait) => Promise.race([
      window.zanvikLoad, new Promise((resolve) => setTimeout(resolve, wait, null))]), 60000);
    if (tracing) await page.tracing.stop();
    if (!marks) throw new Error(`${url} painted nothing contentful or did not answer START within 60 s`);
    if (errors.length) throw new Error(`${url} failed: ${errors.join('; ')}`);
    if (marks.painted < marks.drawn) {
      throw new Error(`${url} painted its first content at ${marks.painted.toFixed(1)} ms, before it ` +
                      `drew at ${marks.drawn.toFixed(1)} ms: that paint is not its first frame`);
    }
    if (marks.answered !== undefined && !(marks.ticked > marks.clicked)) {
      throw new Error(`${url} ticked at ${marks.ticked.toFixed(1)} ms, not after START's click`);
    }
    return marks;
  } finally {
    await context.close();
  }
}

const traceCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.execute',
                         'blink.user_timing', 'loading', 'netlog', 'toplevel'];

// Where a traced load's time went, from the navigation to START's answer:
// the page's requests (the HTML's is the mark html), and the main thread's
// work: busy between one mark and the next, and by kind, each trace event's
// own time (less the events nested in it).
function traceSummary(file, url, marks) {
  const origin = new URL(url).origin;
  const { traceEvents: events } = JSON.parse(fs.readFileSync(file, 'utf8'));
  // The first contentful paint is on the page's main thread, at a mark we know.
  const paint = events.find((event) => event.name === 'firstContentfulPaint');
  const navigation = paint.ts - marks.painted * 1000;
  const end = navigation + marks.answered * 1000;
  const ms = (ts) => ((ts - navigation) / 1000).toFixed(0);
  const lines = [];
  const requests = new Map();
  for (const event of events) {
    const id = event.args?.data?.requestId;
    if (!id || event.ts < navigation - 1000) continue;
    const request = requests.get(id) || {};
    if (event.name === 'ResourceSendRequest') Object.assign(request, { url: event.args.data.url, sent: event.ts });
    if (event.name === 'ResourceReceiveResponse') request.response = event.ts;
    if (event.name === 'ResourceFinish') {
      Object.assign(request, { finished: event.ts, bytes: event.args.data.encodedDataLength });
    }
    requests.set(id, request);
  }
  for (const request of requests.values()) {
    if (!request.url?.startsWith(origin) || request.url === url || !request.finished || request.sent > end) continue;
    lines.push(`trace request ${new URL(request.url).pathname} sent ${ms(request.sent)}, first byte ` +
               `${ms(request.response)}, done ${ms(request.finished)} ms, ${request.bytes} B`);
  }
  const own = events.filter((event) => event.pid === paint.pid && event.tid === paint.tid && event.ph === 'X' &&
                                       event.dur && event.ts >= navigation && event.ts < end)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const kinds = new Map();
  const phases = steps.filter((step) => marks[step] !== undefined).sort((a, b) => marks[a] - marks[b]);
  const busy = new Array(phases.length).fill(0);
  const stack = [];
  const settle = (event) => kinds.set(event.name, (kinds.get(event.name) || 0) + event.self);
  for (const event of own) {
    while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= event.ts) settle(stack.pop());
    event.self = event.dur;
    if (stack.length) {
      stack.at(-1).self -= event.dur;
    } else {
      // A task's time is split among the marks it runs across.
      const from = (event.ts - navigation) / 1000;
      const to = from + event.dur / 1000;
      phases.forEach((step, i) => {
        const after = i ? marks[phases[i - 1]] : 0;
        busy[i] += Math.max(0, Math.min(to, marks[step]) - Math.max(from, after));
      });
    }
    stack.push(event);
  }
  stack.forEach(settle);
  lines.push(`trace main thread busy until ${phases.map((step, i) => `${step} (${marks[step].toFixed(0)}) ` +
                                                         `${busy[i].toFixed(0)}`).join(', ')} ms`);
  const total = busy.reduce((sum, value) => sum + value, 0);
  lines.push(`trace main thread busy ${total.toFixed(0)} of ${marks.answered.toFixed(0)} ms, by kind: ` +
             [...kinds].sort((a, b) => b[1] - a[1]).slice(0, 16)
               .map(([kind, took]) => `${kind} ${(took / 1000).toFixed(1)}`).join(', '));
  return lines;
}

const server = await startServer({ gzip: true, also: { '/empty.html': path.join(here, 'empty_canvas.html') } });
const chromium = await launchBrowser();
try {
  const pages = { game: `${server.url}?trace`, empty: `${server.url}empty.html` };
  const rows = [];
  let files = null;
  // Round by round, every page under every profile, so that a busy moment
  // of the machine falls on one round rather than on one side.
  for (let round = 1; round <= rounds; ++round) {
    for (const [profileName, profile] of Object.entries(profiles)) {
      for (const [name, url] of Object.entries(pages)) {
        const asked = server.requests.length;
        const marks = await load(chromium.browser, url, profile);
        // What the page asks for, up to its worker: what the worker keeps
        // for later it asks for once installed, and it may be on the way.
        if (!files && name === 'game') {
          const asks = server.requests.slice(asked);
          const worker = asks.indexOf('/worker.js');
          files = worker < 0 ? asks : asks.slice(0, worker + 1);
        }
        rows.push([round, profileName, name,
                   ...steps.map((step) => (marks[step] === undefined ? '-' : marks[step].toFixed(1)))]);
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
  if (traceFile) {
    const marks = await load(chromium.browser, pages.game, profiles.mobile, traceFile);
    for (const line of traceSummary(traceFile, pages.game, marks)) console.log(line);
  }
} finally {
  await chromium.close();
  await server.close();
}
