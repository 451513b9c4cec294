// What the page's tests share: a static server on 127.0.0.1 for each test,
// Debian's chromium driven headless by puppeteer-core, the desktop's
// zanvik-replay, and a player of its scripts on the page (script.js).
'use strict';
const { before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');
const script = require('./script.js');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(root, process.env.ZANVIK_WEB_DIR || 'build-web');
const replayTool = path.resolve(root, process.env.ZANVIK_REPLAY || 'build/tools/zanvik-replay');

// As a static host types them: a module not called application/wasm is not
// compiled as it arrives.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json' };
// What a static host sends compressed: all but the pictures, compressed once.
const compressed = new Set(['.png']);
const gzipped = new Map();
function gzipOf(file) {
  const key = `${file} ${fs.statSync(file).mtimeMs}`;
  if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  return gzipped.get(key);
}

// Serves the built page, or another build of it once `serve(dir)` says so,
// and beside it the files `also` names by their paths on the server; every
// request is recorded, so that a test can see what the page asked for.
// With gzip, a file goes out gzipped to a browser that takes it so, as a
// static host sends it. The files `hold` names by their paths are answered
// only once `release()` says so, as a slow network would answer them.
// Once `cut()` says so, it drops every connection unanswered, as a network
// that is gone does, in every engine alike.
async function startServer({ also = {}, gzip = false, hold = [] } = {}) {
  const requests = [];
  let root = site;
  let release;
  let cut = false;
  const released = new Promise((resolve) => { release = resolve; });
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    if (hold.includes(url.pathname)) await released;
    const extra = Object.hasOwn(also, url.pathname);
    const file = extra ? also[url.pathname]
      : path.join(root, url.pathname === '/' ? 'index.html' : url.pathname);
    if (!(extra || file.startsWith(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    let body;
    if (gzip && !compressed.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = gzipOf(file);
      Object.assign(headers, { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' });
    } else {
      body = fs.readFileSync(file);
    }
    response.writeHead(200, { ...headers, 'Content-Length': body.length });
    response.end(body);
  });
  server.on('connection', (socket) => { if (cut) socket.destroy(); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    serve: (dir) => { root = dir; },
    release,
    cut: () => {
      cut = true;
      server.closeAllConnections();
    },
    // A request still held is let go, and every connection dropped.
    close: () => new Promise((resolve) => {
      release();
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// A server of a test's own, for a test that reads what the page asked for or
// serves another build: closed when run ends, however it ends.
async function withServer(run) {
  const server = await startServer();
  try {
    return await run(server);
  } finally {
    await server.close();
  }
}

// What a test file's tests share, set up before the first and closed after
// the last: the returned object takes on the launched browser's or the
// started server's fields once the file's tests begin.
function sharedBefore(start) {
  const shared = {};
  before(async () => { Object.assign(shared, await start()); });
  after(async () => { await shared.close(); });
  return shared;
}

// The headless chromium of a test file (its `browser`), launched as
// launchBrowser launches one.
function sharedBrowser(options) {
  return sharedBefore(() => launchBrowser(options));
}

// The server of a test file whose tests look at no request.
function sharedServer() {
  return sharedBefore(startServer);
}

// With a ratio, the browser's screen has that many device pixels to the CSS
// pixel, as a HiDPI screen has; its page is 800 CSS pixels wide and about
// 600 high.
async function launchBrowser({ ratio } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  if (ratio) args.push(`--force-device-scale-factor=${ratio}`, '--window-size=800,690');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: ratio ? null : { width: 800, height: 600 },
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the game at url, once its first frame is shown; with a
// viewport, the page is shown in it from the start, and a script given runs
// in it before the page's own.
async function openGame(browser, url, { viewport, script } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (script) await page.evaluateOnNewDocument(script);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.evaluate(() => window.zanvikReady);
  page.errors = errors;
  return page;
}

// Runs a test on a page of the game with that query string, served for it
// alone; the page must have thrown nothing by its end.
async function withGame(browser, query, run) {
  await withServer(async (server) => {
    const page = await openGame(browser, `${server.url}?${query}`);
    await run(page);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
}

// The in-page PNG decoder: base64 PNG bytes to the picture's width, height
// and RGBA bytes, through the browser's own image decoder. It runs in a page,
// as window.testPngPixels once installPngDecoder has put it there.
async function pngPixels(base64) {
  const image = new Image();
  image.src = 'data:image/png;base64,' + base64;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  return { width: image.width, height: image.height,
           data: context.getImageData(0, 0, image.width, image.height).data };
}

// Puts the decoder into a page, for code that works on pictures in the page.
async function installPngDecoder(page) {
  await page.evaluate(`window.testPngPixels = ${pngPixels.toString()};`);
}

// Decodes PNG bytes to RGBA in the page, for the test to read.
async function decodePng(page, bytes) {
  await installPngDecoder(page);
  return page.evaluate(async (base64) => {
    const { width, height, data } = await window.testPngPixels(base64);
    return { width, height, rgba: Array.from(data) };
  }, Buffer.from(bytes).toString('base64'));
}

// Holds two pictures of the same size to the same pixels outside the
// rectangles skipped, which must leave most of them to compare.
function sameOutside(desktop, web, skipped, what) {
  assert.deepStrictEqual([web.width, web.height], [desktop.width, desktop.height]);
  let differing = 0, compared = 0;
  for (let y = 0; y < web.height; ++y)
    for (let x = 0; x < web.width; ++x) {
      if (skipped.some((r) => x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height))
        continue;
      ++compared;
      const i = 4 * (y * web.width + x);
      if (web.rgba[i] !== desktop.rgba[i] || web.rgba[i + 1] !== desktop.rgba[i + 1] ||
          web.rgba[i + 2] !== desktop.rgba[i + 2])
        ++differing;
    }
  assert.strictEqual(differing, 0, `${what}: ${differing} of ${compared} pixels differ`);
  assert.ok(compared > web.width * web.height / 2, `${what}: too little compared`);
}

// A script played by zanvik-replay, into a folder of its own, and then a
// game of the page at scale 1 with the script's seed and that query string;
// run gets the desktop's lines, the page and the folder.
async function onBothSides(browser, commands, query, run) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-web-'));
  try {
    const desktop = replayOnDesktop(commands, dir);
    const seed = script.seedOf(commands);
    await withGame(browser, `${seed !== null ? `seed=${seed}&` : ''}manual&scale=1&${query}`,
                   (page) => run({ desktop, page, dir }));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The title screen before the module: a page of the game whose module is
// held back on the way (the server's `hold`), once the title screen is
// shown and its first tab stop focused, and the module has not run.
async function openHeld(browser, server, query, early) {
  const page = await browser.newPage();
  if (early) await page.evaluateOnNewDocument(early);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.errors = errors;
  // The load event waits for the module's script, which is held.
  await page.goto(`${server.url}?${query}`, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => document.activeElement.dataset.control === 'Command1');
  assert.ok(server.requests.includes('/zanvik.js'), 'the module is asked for with the page');
  assert.strictEqual(await page.evaluate(() => typeof createZanvik), 'undefined');
  return page;
}

// The module let through, and the page once it has started the game.
async function releaseHeld(page, server) {
  server.release();
  await page.evaluate(() => window.zanvikReady);
}

// What a player may do on the title screen before the module is ready: what
// the page hands the module for it, and the same as a replay script, whose
// trace on the desktop the page's must equal once the module runs.
const Left = 37, Right = 39, Space = 32, Enter = 13;
const earlyInputs = [
  {
    name: 'a click on START, then the steering',
    play: async (page) => {
      await page.click('#game button[data-control="Command1"]');
      await page.keyboard.down('ArrowLeft');
      await page.keyboard.up('ArrowLeft');
      await page.keyboard.down('ArrowRight');
    },
    delivered: [['zanvik_click', 3], ['zanvik_key', 1, Left, 0, 0, 0, 0], ['zanvik_key', 0, Left, 0, 0, 0, 0],
                ['zanvik_key', 1, Right, 0, 0, 0, 0]],
    script: 'click Command1\nkey left\nkeydown right\n',
  },
  {
    // The browser would click the focused START for Space: the page keeps
    // it, and the window's input clicks START once.
    name: 'Space on the focused START while the steering is held',
    play: async (page) => {
      await page.keyboard.down('ArrowRight');
      // Space by its character: puppeteer over BiDi knows no key "Space".
      await page.keyboard.press(' ');
      await page.keyboard.up('ArrowRight');
    },
    delivered: [['zanvik_key', 1, Right, 0, 0, 0, 0], ['zanvik_key', 1, Space, 0, 0, 0, 0],
                ['zanvik_key', 0, Space, 0, 0, 0, 0], ['zanvik_key', 0, Right, 0, 0, 0, 0]],
    script: 'keydown right\nkey space\nkeyup right\n',
  },
  {
    name: 'Enter, the default button\'s key',
    play: async (page) => { await page.keyboard.press('Enter'); },
    delivered: [['zanvik_key', 1, Enter, 0, 0, 0, 0], ['zanvik_key', 0, Enter, 0, 0, 0, 0]],
    script: 'key enter\n',
  },
];

// Plays a row of earlyInputs on the title screen before the module, then 20
// ticks once it runs: the page's trace must be the desktop's for the row's
// script. A recorder, run in the page before its own script, keeps in
// window.delivered what the page hands the module, which must be the row's.
async function playEarly(browser, row, recorder) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-title-'));
  const server = await startServer({ hold: ['/zanvik.js'] });
  try {
    const page = await openHeld(browser, server, 'seed=3&manual&trace', recorder);
    await row.play(page);
    // Nothing is lost to the browser meanwhile: the page neither
    // scrolled nor clicked START on its own.
    if (recorder) assert.strictEqual(await page.evaluate(() => window.delivered.length), 0, row.name);
    await releaseHeld(page, server);
    if (recorder) assert.deepStrictEqual(await page.evaluate(() => window.delivered), row.delivered, row.name);
    await page.evaluate(() => window.zanvikTick(20));
    const traced = await page.evaluate(() => window.zanvikTrace);
    assert.strictEqual(traced.length, 20, `${row.name}: the race runs`);
    const desktop = replayOnDesktop(`seed 3\n${row.script}tick 20\n`, dir);
    assert.deepStrictEqual(traceLines(traced), traceLines(desktop), row.name);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  } finally {
    await server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Once the page's worker keeps its files and answers the page's requests.
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

// A whole race of seed 7 by keyboard: four ticks of Left put the car in the
// first enemy's way on tick 24, and the box ends it.
async function raceSeven(page) {
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowLeft');
  await page.evaluate(() => window.zanvikTick(4));
  await page.keyboard.up('ArrowLeft');
  await page.evaluate(() => window.zanvikTick(30));
  assert.strictEqual(await page.$eval('#box', (box) => box.open && box.textContent), 'GAME OVERSCORE 0OK');
  await page.keyboard.press('Escape');
  await script.settled(page);
  const last = await page.evaluate(() => JSON.parse(window.zanvikTrace.at(-1)));
  assert.strictEqual(last.tick, 24);
}

// A game with the page's manual ticks: START, then ← and → held in turns
// until the crash, the box dismissed. Returns the link the page offers.
async function manualGame(page) {
  await page.keyboard.press('Enter');
  for (let i = 0; !(await page.$eval('#box', (b) => b.open)); ++i) {
    const key = i % 2 ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.down(key);
    await page.evaluate(() => window.zanvikTick(9));
    await page.keyboard.up(key);
  }
  await page.keyboard.press('Enter');
  await script.settled(page);
  return page.$eval('#run-link', (a) => a.href);
}

// The whole game's trace, up to the box it ended in.
const toBox = (lines) => lines.slice(0, lines.findIndex((line) => line.startsWith('{"msgbox"')) + 1);

// Runs zanvik-replay on a script; `shot` lines write into dir. Returns the
// lines it printed.
function replayOnDesktop(script, dir) {
  const file = path.join(dir, 'script');
  fs.writeFileSync(file, script);
  const out = execFileSync(replayTool, [file], {
    cwd: dir, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, encoding: 'utf8',
  });
  return out.split('\n').filter((line) => line);
}

// The lines of a trace that the page tells as well.
function traceLines(lines) {
  return lines.filter((line) => /^\{"(tick|random|msgbox|dismissed)"/.test(line));
}

module.exports = { root, site, startServer, withServer, launchBrowser, sharedBrowser, sharedServer,
                   openGame, withGame, installPngDecoder, decodePng, sameOutside, onBothSides, openHeld,
                   releaseHeld, earlyInputs, playEarly, controlled, raceSeven, manualGame, toBox, replayOnDesktop,
                   traceLines, ...script };
