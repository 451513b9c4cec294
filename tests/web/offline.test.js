// The page as an installed web app: its manifest and icons as the browser
// reads them, a race with no network after one visit, a new build at the
// same address taking over on the first reload, and opened from disk, no
// worker at all.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const support = require('./support.js');

const chromium = support.sharedBrowser();

// Cuts the page and its worker off the network. The page's offline mode
// alone does not reach the worker's own fetches in this Chromium: the
// worker's target is cut off too, as DevTools' Offline does.
async function goOffline(page, server) {
  await page.setOfflineMode(true);
  for (const target of page.browser().targets()) {
    if (target.type() !== 'service_worker' || !target.url().startsWith(server.url)) continue;
    const cdp = await target.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
}

const keptBuilds = (page) => page.evaluate(() => caches.keys());
const builtAs = (dir) =>
  /const build ?= ?["']([^"']+)["']/.exec(fs.readFileSync(path.join(dir, 'worker.js'), 'utf8'))[1];

// Reloads the page as a player does, once its first frame shows again.
async function reload(page) {
  const response = await page.reload();
  const shown = await page.evaluate(() => Promise.race([
    window.zanvikReady.then(() => true), new Promise((resolve) => setTimeout(resolve, 10000, false))]));
  assert.ok(shown, `the page shows no game: ${page.errors.join('; ')}`);
  return response;
}

// Cut off from the network, the page reloads whole from its worker and plays
// a race, and nothing at all reaches the site.
async function playsOffline(page, server) {
  const asked = server.requests.length;
  await goOffline(page, server);
  assert.ok((await reload(page)).fromServiceWorker());
  await support.raceSeven(page);
  assert.deepStrictEqual(server.requests.slice(asked), []);
}

test('after one visit the page loads and plays a race with no network', async () => {
  await support.withServer(async (server) => {
    const page = await support.openGame(chromium.browser, `${server.url}?seed=7&manual&trace`);
    await support.controlled(page);
    await playsOffline(page, server);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
});

test('a new build at the same address runs on the first reload and is kept in place of the old', async () => {
  // The new build: the page's files with a changed title and game script,
  // and its worker written by the build's own rule.
  const rebuilt = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-rebuilt-'));
  fs.cpSync(support.site, rebuilt, { recursive: true });
  const html = path.join(rebuilt, 'index.html');
  fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<title>ザンヴィク', '<title>ザンヴィク new'));
  fs.appendFileSync(path.join(rebuilt, 'zanvik.js'), '\nwindow.zanvikRebuilt = true;\n');
  // The worker as built goes out without its layout: its quotes are terser's.
  const kept = /const files ?= ?\[(.*?)\];/.exec(fs.readFileSync(path.join(rebuilt, 'worker.js'), 'utf8'))[1]
    .split(',').map((name) => name.trim().replace(/['"]/g, ''));
  execFileSync('cmake', [`-DSITE=${rebuilt}`, `-DFILES=${kept.join(',')}`,
                         `-DTEMPLATE=${path.join(support.root, 'web', 'worker.js.in')}`,
                         '-P', path.join(support.root, 'web', 'make_worker.cmake')]);
  const oldBuild = builtAs(support.site);
  const newBuild = builtAs(rebuilt);
  assert.notStrictEqual(newBuild, oldBuild);

  try {
    await support.withServer(async (server) => {
      const page = await support.openGame(chromium.browser, `${server.url}?seed=7&manual&trace`);
      await support.controlled(page);
      assert.deepStrictEqual(await keptBuilds(page), [oldBuild]);

      server.serve(rebuilt);
      await reload(page);
      const runs = () => page.evaluate(() => [document.title, window.zanvikRebuilt === true]);
      assert.deepStrictEqual(await runs(), ['ザンヴィク new', true]);
      // The new build's worker keeps its files and drops the old build's.
      await page.waitForFunction((build) => caches.keys().then((names) =>
        names.length === 1 && names[0] === build), {}, newBuild);
      await support.controlled(page);

      await playsOffline(page, server);
      assert.deepStrictEqual(await runs(), ['ザンヴィク new', true]);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    });
  } finally {
    fs.rmSync(rebuilt, { recursive: true, force: true });
  }
});

test('the browser reads an installable app: its name, display, colours and the game\'s icon at 192 and 512 px', async () => {
  await support.withServer(async (server) => {
    const page = await support.openGame(chromium.browser, server.url);
    await support.controlled(page);
    const cdp = await page.createCDPSession();
    // The manifest as fetched and as understood: the short name is only in
    // the text, the browser's reading leaves it out.
    const { url, errors, data, manifest } = await cdp.send('Page.getAppManifest');
    assert.strictEqual(url, `${server.url}manifest.webmanifest`);
    assert.deepStrictEqual(errors, []);
    assert.strictEqual(JSON.parse(data).short_name, 'ザンヴィク');
    assert.deepStrictEqual(
      [manifest.name, manifest.display, manifest.startUrl, manifest.backgroundColor, manifest.themeColor],
      ['ザンヴィク', 'kStandalone', server.url, 'rgba(0,0,0,1)', 'rgba(128,255,255,1)']);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);

    // Each icon is the page's own 32 px icon, every pixel a whole square
    // block: cut from the one drawing, with no smoothing.
    const favicon = await page.$eval('link[rel=icon]', (link) => link.href);
    const small = await support.decodePng(page, Buffer.from(favicon.split(',')[1], 'base64'));
    assert.deepStrictEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    for (const icon of manifest.icons) {
      const bytes = await page.evaluate(async (src) =>
        Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.url);
      const image = await support.decodePng(page, bytes);
      const size = Number(icon.sizes.split('x')[0]);
      assert.deepStrictEqual([image.width, image.height], [size, size]);
      const block = size / small.width;
      const under = (i) => {
        const x = Math.floor((i >> 2) % size / block);
        const y = Math.floor(Math.floor((i >> 2) / size) / block);
        return small.rgba[4 * (y * small.width + x) + (i & 3)];
      };
      const wrong = image.rgba.findIndex((value, i) => value !== under(i)) >> 2;
      assert.strictEqual(wrong, -1,
                         `${icon.sizes}: pixel (${wrong % size}, ${Math.floor(wrong / size)}) is not the icon's`);
    }
    await page.close();
  });
});

test('opened straight from disk the page has no worker and plays as ever', async () => {
  const url = pathToFileURL(path.join(support.site, 'index.html')).href + '?seed=7&manual&trace';
  const page = await chromium.browser.newPage();
  const complaints = [];
  page.on('console', (message) => { if (message.type() === 'error') complaints.push(message.text()); });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.evaluate(() => window.zanvikReady);
  await support.raceSeven(page);
  assert.strictEqual(await page.evaluate(() => navigator.serviceWorker.controller), null);
  assert.deepStrictEqual(errors, []);
  assert.deepStrictEqual(complaints, []);
  await page.close();
});
