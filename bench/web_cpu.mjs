// The browser edition's cost: the game page racing in headless chromium
// against an empty canvas page of the same size redrawn at the same rate,
// in alternating runs of one invocation.
//
// Usage: node bench/web_cpu.mjs SITE_DIR [RUNS] [--ghost]
//
// Each run starts its own browser with the page tests' flags, opens one page
// and lets it go for 10 s: the game after START, with the Left key held, or
// bench/empty_canvas.html. The CPU time of every thread of every process of
// that browser (browser, renderer, GPU, utility: /proc/PID/task/*/schedstat)
// is read at the 2nd and 9th second, so that start-up is left out. The page
// itself times each frame with performance.now(): the game's tick with its
// drawing into the canvas, or the empty page's redraw.
//
// Prints one line a run: racing CPU µs, empty page CPU µs, racing ticks in
// 10 s, p99 and p50 of the game's frame in µs, p99 of the empty page's frame
// in µs, game overs, the racing renderer's CPU µs, the empty renderer's CPU
// µs, the empty page's frames in 10 s, the load average.
//
// With --ghost each round races a third time, between the two: the same
// game opened as a #race= link, so that a run's ghost plays beside it and
// its sprite is blended into every frame. The line then holds, before the
// load average, that race's CPU µs, ticks in 10 s, frame p99 and p50 in µs,
// game overs and renderer's CPU µs.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { timeCalls } from './module_calls.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv.slice(3).find((arg) => arg !== '--ghost') || 5);
const withGhost = process.argv.includes('--ghost');
process.env.ZANVIK_WEB_DIR = site;
const { launchBrowser } = createRequire(import.meta.url)('../tests/web/support.js');

// The seed's enemies keep clear of the car held against the left edge of the
// road for the whole run (checked with zanvik-replay); a game over that
// slips through is counted and the race started again at once.
const seed = 6;
const steadyFrom = 2000;
const steadyTo = 9000;
const life = 10000;
// The ghost's run: the same seed, START, Left held from its first tick, to
// its game over at tick 1637, long past the 10 s read here; made by
// zanvik-replay from `seed 6`, `click Command1`, `keydown left`,
// `tick 2000`, `dismiss`, `lastrun`. The ghost keeps to the player's line,
// its sprite under the player's car.
const ghostRun = 'ARVAAAAAAAAAAMTamEEMIADNe6iV';

const pages = {
  '/': path.join(site, 'index.html'),
  '/index.html': path.join(site, 'index.html'),
  '/zanvik.js': path.join(site, 'zanvik.js'),
  '/zanvik.wasm': path.join(site, 'zanvik.wasm'),
  '/empty.html': path.join(here, 'empty_canvas.html'),
};
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

function startServer() {
  const server = http.createServer((request, response) => {
    const file = pages[new URL(request.url, 'http://127.0.0.1').pathname];
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    // Isolated from other origins, the page's clock is read to 5 µs, not 100.
    response.writeHead(200, { 'Content-Type': types[path.extname(file)],
                              'Cross-Origin-Opener-Policy': 'same-origin',
                              'Cross-Origin-Embedder-Policy': 'require-corp' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Every process descended from pid, itself included.
function processTree(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; ++i)
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  return tree;
}

// CPU ns of all threads of the browser's processes, and of its renderers.
function cpuNs(pid) {
  let all = 0;
  let renderer = 0;
  for (const process of processTree(pid)) {
    try {
      let ns = 0;
      for (const task of fs.readdirSync(`/proc/${process}/task`))
        ns += Number(fs.readFileSync(`/proc/${process}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      all += ns;
      if (fs.readFileSync(`/proc/${process}/cmdline`, 'utf8').includes('--type=renderer')) renderer += ns;
    } catch {
      // gone meanwhile
    }
  }
  return { all, renderer };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Calls watch every quarter second until the time comes.
async function until(at, watch) {
  while (Date.now() < at) {
    await watch();
    await sleep(Math.min(250, Math.max(0, at - Date.now())));
  }
}

function percentile(values, p) {
  if (!values.length) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// One page for life ms in a browser of its own: its steady-state CPU and its frames.
async function measure(url, racing) {
  const chromium = await launchBrowser();
  try {
    const page = await chromium.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    // The game's frames are its timer's calls into the module, which run the
    // tick, draw the window into pixels and put them on the canvas before
    // they return; the empty page times its own redraws.
    await page.evaluateOnNewDocument(timeCalls, 'zanvik_timer');
    await page.goto(url);
    await page.evaluate(() => window.zanvikReady);
    if (!(await page.evaluate(() => crossOriginIsolated)))
      throw new Error('the page is not isolated: its clock would be read to 100 µs');
    let gameOvers = 0;
    const boxUp = () => page.evaluate(() => !!document.getElementById('box')?.open);
    // START, then steer: the key stays down, and the steering with it.
    if (racing) {
      // A link that the page cannot race would leave a race with no ghost.
      const said = await page.evaluate(() => document.getElementById('run-note')?.textContent ?? '');
      if (url.includes('#race=') !== said.startsWith('START races'))
        throw new Error(`the page's run line says "${said}"`);
      await page.keyboard.press('Enter');
      await page.keyboard.down('ArrowLeft');
    }
    const start = Date.now();
    // Both pages are asked the same question a quarter second apart; only
    // the game can answer yes, and then it is dismissed and started again.
    const watch = async () => {
      if (!(await boxUp())) return;
      ++gameOvers;
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !('busy' in document.getElementById('game').dataset));
      await page.keyboard.press('Enter');
    };
    const pid = chromium.browser.process().pid;
    await until(start + steadyFrom, watch);
    const first = cpuNs(pid);
    await until(start + steadyTo, watch);
    const last = cpuNs(pid);
    await until(start + life + 200, watch);
    const frames = await page.evaluate(() => window.zanvikTimes);
    if (errors.length) throw new Error(`the page failed: ${errors.join('; ')}`);
    const from = frames.at[0];
    return {
      cpuUs: (last.all - first.all) / 1000,
      rendererUs: (last.renderer - first.renderer) / 1000,
      ticks: frames.at.filter((at) => at - from < life).length,
      p99: percentile(frames.took, 99) * 1000,
      p50: percentile(frames.took, 50) * 1000,
      gameOvers,
    };
  } finally {
    await chromium.close();
  }
}

const server = await startServer();
const origin = `http://127.0.0.1:${server.address().port}`;
try {
  for (let run = 0; run < runs; ++run) {
    const race = await measure(`${origin}/?seed=${seed}`, true);
    const ghost = withGhost && await measure(`${origin}/?seed=${seed}#race=${ghostRun}`, true);
    const empty = await measure(`${origin}/empty.html`, false);
    const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
    const fields = [race.cpuUs, empty.cpuUs, race.ticks, race.p99, race.p50, empty.p99,
                    race.gameOvers, race.rendererUs, empty.rendererUs, empty.ticks];
    if (ghost)
      fields.push(ghost.cpuUs, ghost.ticks, ghost.p99, ghost.p50, ghost.gameOvers, ghost.rendererUs);
    console.log([...fields.map((value) => value.toFixed(value % 1 ? 1 : 0)), load].join(' '));
  }
} finally {
  server.close();
}
