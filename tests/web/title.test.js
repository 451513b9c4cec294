// The title screen before the module: the page shows the frame baked at
// build time, with START and 遊び方 in place, while its module still loads;
// the module takes over with not a pixel changed, and what the player did
// meanwhile reaches the game once it is ready, in order, once each.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const support = require('./support.js');

const chromium = support.sharedBrowser();

test('the title screen before the module is the painter\'s to the device pixel, at every scale, and the module takes it over unseen', async () => {
  const screens = [
    { ratio: 1, query: 'scale=1' }, { ratio: 1, query: 'scale=2' }, { ratio: 1, query: 'scale=3' },
    { ratio: 1.5, query: '' },
  ];
  for (const { ratio, query } of screens) {
    const screen = ratio === 1 ? chromium : await support.launchBrowser({ ratio });
    const server = await support.startServer({ hold: ['/zanvik.js'] });
    try {
      const page = await support.openHeld(screen.browser, server, `manual&${query}`);
      const before = await page.screenshot();
      await support.releaseHeld(page, server);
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
  for (const row of support.earlyInputs) await support.playEarly(chromium.browser, row, recordDeliveries);
});
