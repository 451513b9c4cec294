// The title screen before the module: the page shows the frame baked at
// build time, with START and 遊び方 in place, while its module still loads;
// the module takes over with not a pixel changed, and what the player did
// meanwhile reaches the game once it is ready, in order, once each.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const support = require('./support.js');

const chromium = support.sharedBrowser();

// A page of the game whose module is held back on the way: the title
// screen is shown and its first tab stop focused, and the module has not run.
async function openHeld(browser, server, query, script) {
  const page = await browser.newPage();
  if (script) await page.evaluateOnNewDocument(script);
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
async function release(page, server) {
  server.release();
  await page.evaluate(() => window.zanvikReady);
}

test('the title screen before the module is the painter\'s to the device pixel, at every scale, and the module takes it over unseen', async () => {
  const screens = [
    { ratio: 1, query: 'scale=1' }, { ratio: 1, query: 'scale=2' }, { ratio: 1, query: 'scale=3' },
    { ratio: 1.5, query: '' },
  ];
  for (const { ratio, query } of screens) {
    const screen = ratio === 1 ? chromium : await support.launchBrowser({ ratio });
    const server = await support.startServer({ hold: ['/zanvik.js'] });
    try {
      const page = await openHeld(screen.browser, server, `manual&${query}`);
      const before = await page.screenshot();
      await release(page, server);
      const after = await page.screenshot();
      // The module's frame is the road: the same screenshot is no blank.
      const shot = await support.decodePng(page, after);
      const box = await page.$eval('#game canvas', (canvas) => canvas.getBoundingClientRect().toJSON());
      const at = 4 * (Math.round((box.top + box.height * 0.55) * ratio) * shot.width +
                      Math.round((box.left + box.width / 2) * ratio));
      assert.deepStrictEqual(shot.rgba.slice(at, at + 3), [0xC6, 0xC6, 0xC6], `${ratio} ${query}`);
      assert.ok(before.equals(after), `ratio ${ratio} ${query}: the page changed as the module took over`);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    } finally {
      await server.close();
      if (screen !== chromium) await screen.close();
    }
  }
});

// What the page hands the module, call by call: each key and click.
function recordDeliveries() {
  window.delivered = [];
  let create;
  Object.defineProperty(window, 'createZanvik', {
    configurable: true,
    // zanvik.js sets it twice, the second wrapping the first: each is
    // wrapped as it was when read.
    get() {
      const original = create;
      return original && ((options) => original(options).then((module) => {
        const ccall = module.ccall;
        if (module.ccall.recording) return module;
        module.ccall = (name, returns, types, args, ...rest) => {
          if (name === 'zanvik_key' || name === 'zanvik_click') window.delivered.push([name, ...args]);
          return ccall(name, returns, types, args, ...rest);
        };
        module.ccall.recording = true;
        return module;
      }));
    },
    set(original) { create = original; },
  });
}

test('keys and clicks before the module reach the game once it is ready, in order, once each: START pressed early starts the race', async () => {
  // Each row: what the player does on the title screen before the module
  // is ready, what the page hands the module for it, and the same as a
  // replay script, whose trace on the desktop the page's must equal.
  const Left = 37, Right = 39, Space = 32, Enter = 13;
  const rows = [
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
        await page.keyboard.press('Space');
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
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-title-'));
  try {
    for (const row of rows) {
      const server = await support.startServer({ hold: ['/zanvik.js'] });
      try {
        const page = await openHeld(chromium.browser, server, 'seed=3&manual&trace', recordDeliveries);
        await row.play(page);
        // Nothing is lost to the browser meanwhile: the page neither
        // scrolled nor clicked START on its own.
        assert.strictEqual(await page.evaluate(() => window.delivered.length), 0, row.name);
        await release(page, server);
        assert.deepStrictEqual(await page.evaluate(() => window.delivered), row.delivered, row.name);
        await page.evaluate(() => window.zanvikTick(20));
        const traced = await page.evaluate(() => window.zanvikTrace);
        assert.strictEqual(traced.length, 20, `${row.name}: the race runs`);
        const desktop = support.replayOnDesktop(`seed 3\n${row.script}tick 20\n`, dir);
        assert.deepStrictEqual(support.traceLines(traced), support.traceLines(desktop), row.name);
        assert.deepStrictEqual(page.errors, []);
        await page.close();
      } finally {
        await server.close();
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
