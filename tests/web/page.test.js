// The page itself: what it loads, its title and icon, from a server and from
// disk, the scale of the game, and which keys it keeps from the browser.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const support = require('./support.js');

const chromium = support.sharedBrowser();

test('from a server the page loads its two files and the bare module, then its manifest and worker, and asks for nothing missing', async () => {
  await support.withServer(async (server) => {
    const page = await chromium.browser.newPage();
    const failed = [];
    page.on('requestfailed', (request) => failed.push(request.url()));
    page.on('response', (response) => { if (response.status() >= 400) failed.push(response.url()); });
    await page.goto(server.url);
    await page.evaluate(() => window.zanvikReady);
    // A favicon request, had the page declared none, comes after the load.
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    // The module is asked for once the title screen is painted, and the
    // browser may ask for the manifest before it.
    const first = server.requests.filter((asked) => asked !== '/manifest.webmanifest').slice(0, 3);
    assert.deepStrictEqual(first.sort(), ['/', '/zanvik.js', '/zanvik.wasm']);
    // The rest come once the worker has kept the page's files.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepStrictEqual(failed, []);
    assert.deepStrictEqual([...new Set(server.requests)].sort(),
                           ['/', '/icon-192.png', '/icon-512.png', '/index.html', '/manifest.webmanifest',
                            '/worker.js', '/zanvik.js', '/zanvik.wasm']);
    assert.strictEqual(await page.title(), 'ザンヴィク');
    const icon = await page.$eval('link[rel=icon]', (link) => link.href);
    assert.match(icon, /^data:image\/png;base64,/);
    const decoded = await support.decodePng(page, Buffer.from(icon.split(',')[1], 'base64'));
    assert.deepStrictEqual([decoded.width, decoded.height], [32, 32]);
    // Nothing on the page but the game (and its box, closed).
    assert.deepStrictEqual(await page.$$eval('body > *:not(script)', (all) => all.map((e) => e.id)),
                           ['game', 'hint', 'run', 'panel', 'box']);
    await page.close();
  });
});

test('opened straight from disk the page plays, its module read from the script that holds it', async () => {
  const url = pathToFileURL(path.join(support.site, 'index.html')).href + '?seed=3&manual&trace';
  const page = await chromium.browser.newPage();
  const read = [];
  page.on('request', (request) => {
    if (request.url().startsWith('file:')) read.push(path.basename(new URL(request.url()).pathname));
  });
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(url);
  await page.evaluate(() => window.zanvikReady);
  assert.deepStrictEqual(read.sort(), ['index.html', 'zanvik-disk.js', 'zanvik.js']);
  await page.keyboard.press('Enter');
  await page.evaluate(() => window.zanvikTick(10));
  assert.strictEqual(await page.evaluate(() => window.zanvikTrace.length), 10);
  // The road is shown: a pixel of the game, well inside the road, is road grey.
  const shot = await support.decodePng(page, await (await page.$('#game')).screenshot());
  const scale = shot.width / 294;
  const at = 4 * (150 * scale * shot.width + 147 * scale);
  assert.deepStrictEqual(shot.rgba.slice(at, at + 4), [0xC6, 0xC6, 0xC6, 255]);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the game takes the largest whole scale that fits, or the one asked for, crisp and centred', async () => {
  await support.withServer(async (server) => {
    for (const [width, height, query, scale] of [
      [800, 600, '', 2],
      [294, 275, '', 1],
      [200, 150, '', 1],
      [1000, 900, '', 3],
      [883, 825, '', 3],
      [881, 1200, '', 2],
      [800, 600, 'scale=1', 1],
      [800, 600, 'scale=4', 4],
    ]) {
      const page = await chromium.browser.newPage();
      await page.setViewport({ width, height });
      await page.goto(`${server.url}?${query}`);
      await page.evaluate(() => window.zanvikReady);
      const seen = await page.$eval('#game', (game) => {
        const box = game.getBoundingClientRect();
        const start = [...game.querySelectorAll('button')].find((b) => b.textContent === 'START');
        return { box: [box.left, box.top, box.width, box.height],
                 start: start.getBoundingClientRect().left - box.left,
                 rendering: getComputedStyle(game.querySelector('canvas')).imageRendering };
      });
      const row = `${width}×${height} ${query}`;
      assert.deepStrictEqual(seen.box.slice(2), [294 * scale, 275 * scale], row);
      if (294 * scale <= width && 275 * scale <= height) {
        assert.ok(Math.abs(seen.box[0] - (width - 294 * scale) / 2) <= 0.5, `${row}: centred across`);
        assert.ok(Math.abs(seen.box[1] - (height - 275 * scale) / 2) <= 0.5, `${row}: centred down`);
      }
      assert.strictEqual(seen.start, 216 * scale, `${row}: START scales with the game`);
      assert.strictEqual(seen.rendering, 'pixelated', row);
      await page.close();
    }
  });
});

test('the game keeps its own keys from the browser and leaves it the others', async () => {
  await support.withServer(async (server) => {
    const page = await support.openGame(chromium.browser, `${server.url}?manual`);
    // Real keys, as the browser numbers them. Whether the page kept a key is
    // read after the page's own handler; then the browser is kept from it
    // all the same, so that F5 does not reload the page under the test.
    await page.evaluate(() => {
      window.keptKeys = [];
      window.addEventListener('keydown', (event) => {
        window.keptKeys.push(event.defaultPrevented);
        event.preventDefault();
      });
    });
    for (const [key, ctrl, kept] of [
      ['ArrowLeft', false, true],
      ['ArrowRight', false, true],
      ['ArrowUp', false, true],
      ['ArrowDown', false, true],
      ['Enter', false, true],
      // Space presses the button that has the game's focus, not the browser's.
      ['Space', false, true],
      ['F5', false, false],
      ['KeyL', true, false],
      // Tab goes round the game's own tab stops, never off into the browser.
      ['Tab', false, true],
    ]) {
      if (ctrl) await page.keyboard.down('Control');
      await page.keyboard.press(key);
      if (ctrl) await page.keyboard.up('Control');
      const prevented = await page.evaluate(() => window.keptKeys.at(-1));
      assert.strictEqual(prevented, kept, `${ctrl ? 'Ctrl+' : ''}${key}`);
    }
    await page.close();
  });
});

test('at scale 3 every pixel of the game is a crisp 3 × 3 block of the scale-1 picture', async () => {
  await support.withServer(async (server) => {
    const shots = {};
    for (const scale of [1, 3]) {
      const page = await support.openGame(chromium.browser, `${server.url}?seed=3&manual&scale=${scale}`);
      await page.setViewport({ width: 1000, height: 900 });
      await support.playOnPage(page, 'click Command1\ntick 30\n');
      shots[scale] = await support.decodePng(page, await (await page.$('#game')).screenshot());
      await page.close();
    }
    const [one, three] = [shots[1], shots[3]];
    assert.deepStrictEqual([three.width, three.height], [one.width * 3, one.height * 3]);
    let differing = 0;
    for (let y = 0; y < three.height; ++y)
      for (let x = 0; x < three.width; ++x)
        for (let c = 0; c < 3; ++c)
          if (three.rgba[4 * (y * three.width + x) + c] !==
              one.rgba[4 * (Math.floor(y / 3) * one.width + Math.floor(x / 3)) + c]) ++differing;
    assert.strictEqual(differing, 0);
  });
});

test('whatever its query string holds, the page plays, throws nothing and writes none of it as markup', async () => {
  const markup = encodeURIComponent('<img src=x onerror="window.injected=1">');
  await support.withServer(async (server) => {
    for (const query of [
      'seed=', 'seed=-1', 'seed=2.5', 'seed=1e400', 'seed=99999999999999999999999', 'seed=abc',
      'seed=3&seed=-4', `seed=${markup}`,
      'scale=', 'scale=-2', 'scale=0', 'scale=2.5', 'scale=abc', 'scale=1e9', 'scale=100000',
      'scale=2&scale=-1', `scale=${markup}`, `trace=${markup}&manual=${markup}`, `${markup}=1`,
    ]) {
      const page = await chromium.browser.newPage();
      const complaints = [];
      page.on('pageerror', (error) => complaints.push(String(error)));
      page.on('console', (message) => { if (message.type() === 'error') complaints.push(message.text()); });
      page.on('dialog', (dialog) => { complaints.push('dialog'); dialog.dismiss(); });
      await page.goto(`${server.url}?${query}&manual&trace`);
      await page.evaluate(() => window.zanvikReady);
      await page.keyboard.press('Enter');
      await page.evaluate(() => window.zanvikTick(5));
      const seen = await page.evaluate(() => {
        const game = document.getElementById('game').getBoundingClientRect();
        return { ticks: window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length,
                 injected: 'injected' in window || document.querySelector('img') !== null,
                 width: game.width };
      });
      assert.strictEqual(seen.ticks, 5, query);
      assert.strictEqual(seen.injected, false, query);
      // Any scale asked for is a whole one no larger than a screen needs.
      assert.ok(seen.width >= 294 && seen.width <= 294 * 16 && seen.width % 294 === 0, `${query}: ${seen.width}`);
      assert.deepStrictEqual(complaints, [], query);
      await page.close();
    }
  });
});
