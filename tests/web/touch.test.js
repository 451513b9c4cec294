// The page on a touch screen: a finger on either half of the game holds the
// arrow key of that side, taps answer the buttons, and no touch moves or
// zooms the page under the player.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const support = require('./support.js');

const chromium = support.sharedBrowser();
const server = support.sharedServer();

// A phone held upright.
function openPhone(query) {
  return support.openGame(chromium.browser, `${server.url}?${query}`, {
    viewport: { width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  });
}

const tick = (page, count) => page.evaluate((n) => window.zanvikTick(n), count);

async function buttonPoint(page, caption) {
  return page.$$eval('#game button', (all, caption) => {
    const r = all.find((b) => b.textContent === caption).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, caption);
}

// A point on the road, a quarter of the game in from the side named.
async function sidePoint(page, side) {
  const box = await (await page.$('#game')).boundingBox();
  return { x: box.x + box.width * (side === 'left' ? 0.25 : 0.75), y: box.y + box.height * 0.6 };
}

// The same race twice: held keys on a keyboard, then fingers on the halves
// of the game. Both start with START, one clicked, one tapped.
test('fingers on the halves of the game steer as the arrow keys do, two fingers as two keys', async () => {
  const query = 'seed=5&manual&trace';
  const keys = await openPhone(query);
  const start = await buttonPoint(keys, 'START');
  await keys.mouse.click(start.x, start.y);
  await tick(keys, 3);
  await keys.keyboard.down('ArrowLeft');
  await tick(keys, 6);
  await keys.keyboard.down('ArrowRight');
  await tick(keys, 2);
  await keys.keyboard.up('ArrowLeft');
  await tick(keys, 5);
  await keys.keyboard.up('ArrowRight');
  await tick(keys, 4);
  const byKeys = await keys.evaluate(() => window.zanvikTrace);

  const touches = await openPhone(query);
  await touches.touchscreen.tap(start.x, start.y);
  await tick(touches, 3);
  const left = await sidePoint(touches, 'left');
  const right = await sidePoint(touches, 'right');
  const leftFinger = await touches.touchscreen.touchStart(left.x, left.y);
  await tick(touches, 6);
  const rightFinger = await touches.touchscreen.touchStart(right.x, right.y);
  await tick(touches, 2);
  await leftFinger.end();
  await tick(touches, 5);
  await rightFinger.end();
  await tick(touches, 4);
  const byTouches = await touches.evaluate(() => window.zanvikTrace);

  const steering = (trace) => trace.filter((line) => line.startsWith('{"tick"'))
    .map((line) => { const { state } = JSON.parse(line); return [state.steer, state.carx]; });
  // The car went left and then right: the race was steered, not left alone.
  const carx = steering(byKeys).map(([, x]) => x);
  assert.ok(Math.min(...carx) < carx[0] && carx.at(-1) > Math.min(...carx), `carx ${carx}`);
  assert.strictEqual(steering(byKeys).length, 20);
  assert.deepStrictEqual(byTouches, byKeys);
  assert.deepStrictEqual([...keys.errors, ...touches.errors], []);
  await keys.close();
  await touches.close();
});

test('taps answer 遊び方, 戻る, START and the box\'s OK', async () => {
  const page = await openPhone('seed=3&manual');
  const showing = () => page.$$eval('#game button:not([hidden])', (all) => all.map((b) => b.textContent));
  const tap = async (caption) => {
    const point = await buttonPoint(page, caption);
    await page.touchscreen.tap(point.x, point.y);
  };
  await tap('遊び方');
  assert.deepStrictEqual(await showing(), ['戻る'], 'the panel is up');
  await tap('戻る');
  assert.deepStrictEqual((await showing()).sort(), ['START', '遊び方'].sort(), 'the panel is gone');
  await tap('START');
  assert.deepStrictEqual(await showing(), [], 'the race runs');
  while (!(await page.$eval('#box', (box) => box.open))) page.evaluate(() => window.zanvikTick(1));
  const ok = await page.$eval('#box-ok', (b) => { const r = b.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
  await page.touchscreen.tap(ok.x, ok.y);
  await support.settled(page);
  assert.deepStrictEqual((await showing()).sort(), ['START', '遊び方'].sort(), 'back at the title');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the game keeps touches from the browser: no scroll, zoom, selection or menu', async () => {
  const page = await openPhone('manual');
  // What the browser would do with a swipe, a pinch, a double tap or a long
  // press on the game, its style forbids.
  const styles = await page.$eval('#game', (game) => {
    const style = getComputedStyle(game);
    return [style.touchAction, style.userSelect];
  });
  assert.deepStrictEqual(styles, ['none', 'none']);
  // A long press's menu is the page's to refuse.
  const refused = await page.$eval('#game canvas', (canvas) => !canvas.dispatchEvent(
    new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
  assert.ok(refused, 'the menu is refused');
  // A finger that lands on the road keeps the touch from becoming a mouse
  // click or a scroll.
  const side = await sidePoint(page, 'left');
  await page.evaluate(() => {
    window.kept = [];
    document.addEventListener('touchstart', (event) => window.kept.push(event.defaultPrevented));
  });
  const finger = await page.touchscreen.touchStart(side.x, side.y);
  await finger.end();
  assert.deepStrictEqual(await page.evaluate(() => window.kept), [true]);
  // The hint for touch players sits below the game, off the road.
  const [hint, game] = await page.evaluate(() => ['hint', 'game'].map((id) =>
    document.getElementById(id).getBoundingClientRect().toJSON()));
  assert.ok(hint.height > 0 && hint.top >= game.bottom, `hint ${JSON.stringify(hint)}`);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
