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
async function startServer({ also = {}, gzip = false, hold = [] } = {}) {
  const requests = [];
  let root = site;
  let release;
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
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    serve: (dir) => { root = dir; },
    release,
    close: () => new Promise((resolve) => server.close(resolve)),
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
                   openGame, withGame, installPngDecoder, decodePng, replayOnDesktop, traceLines,
                   ...script };
