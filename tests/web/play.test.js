// Playing the page as a player does: by keyboard and by mouse, against the
// real timer and against the page's own manual ticks, and the game-over
// box, which holds the game until it is dismissed.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const support = require('./support.js');

const chromium = support.sharedBrowser();

const withGame = (query, run) => support.withGame(chromium.browser, query, run);

// What the player sees of the page's own parts.
function looks(page) {
  return page.evaluate(() => {
    const shown = {};
    for (const b of document.querySelectorAll('#game button')) shown[b.textContent] = !b.hidden;
    const box = document.getElementById('box');
    return { shown, box: box.open ? box.textContent : null };
  });
}

const title = { 戻る: false, 遊び方: true, START: true };
const ticks = (page) => page.evaluate(() => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length);
const lastLine = (page) => page.evaluate(() => JSON.parse(window.zanvikTrace.at(-1)));

test('a whole game by keyboard: Enter starts, the arrows steer, Escape dismisses the box', async () => {
  // Seed 7: four ticks of Left put the car in the first enemy's way on tick 24.
  await withGame('seed=7&manual&trace', async (page) => {
    await page.keyboard.press('Enter');
    assert.deepStrictEqual((await looks(page)).shown, { 戻る: false, 遊び方: false, START: false });
    await page.keyboard.down('ArrowLeft');
    await page.evaluate(() => window.zanvikTick(4));
    await page.keyboard.up('ArrowLeft');
    assert.strictEqual((await lastLine(page)).state.carx, 1600);
    await page.evaluate(() => window.zanvikTick(30));
    assert.strictEqual((await looks(page)).box, 'GAME OVERSCORE 0OK');
    await page.keyboard.press('Escape');
    await support.settled(page);
    assert.deepStrictEqual(await looks(page), { shown: title, box: null });
    assert.strictEqual((await lastLine(page)).tick, 24);
  });
});

test('START has the keyboard when the page shows: Space presses it', async () => {
  await withGame('seed=3&manual', async (page) => {
    assert.strictEqual(await page.evaluate(() => document.activeElement.dataset.control), 'Command1');
    await page.keyboard.press('Space');
    assert.deepStrictEqual((await looks(page)).shown, { 戻る: false, 遊び方: false, START: false });
  });
});

test('a whole game by mouse: the panel opens and closes, START, OK', async () => {
  await withGame('seed=3&manual', async (page) => {
    const click = async (caption) => {
      const button = await page.$$eval('#game button', (all, text) =>
        all.findIndex((b) => b.textContent === text), caption);
      await (await page.$$('#game button'))[button].click();
    };
    await click('遊び方');
    assert.deepStrictEqual((await looks(page)).shown, { 戻る: true, 遊び方: false, START: false });
    await click('戻る');
    assert.deepStrictEqual((await looks(page)).shown, title);
    await click('START');
    await page.evaluate(() => window.zanvikTick(68));
    assert.strictEqual((await looks(page)).box, 'GAME OVERSCORE 0OK');
    await page.click('#box-ok');
    await support.settled(page);
    assert.deepStrictEqual(await looks(page), { shown: title, box: null });
  });
});

test('the real timer runs the race until the box, which holds it', async () => {
  await withGame('seed=3&trace', async (page) => {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('box').open, { timeout: 30000 });
    // Seed 3 brings the first enemy onto the car on tick 68, with no key pressed.
    const before = await page.evaluate(() => window.zanvikTrace.slice());
    assert.match(before.at(-1), /^\{"msgbox"/);
    assert.strictEqual(JSON.parse(before.at(-2)).tick, 67);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    assert.deepStrictEqual(await page.evaluate(() => window.zanvikTrace), before);
    await page.keyboard.press('Enter');
    await support.settled(page);
    assert.strictEqual((await lastLine(page)).state.interval, 0);
  });
});

for (const [how, dismiss] of [
  ['OK', (page) => page.click('#box-ok')],
  ['Enter', (page) => page.keyboard.press('Enter')],
  ['Space', (page) => page.keyboard.press('Space')],
  ['Escape', (page) => page.keyboard.press('Escape')],
]) {
  test(`the box is modal and ${how} dismisses it`, async () => {
    await withGame('seed=3&manual&trace', async (page) => {
      await page.keyboard.press('Enter');
      // 68 ticks bring the crash; the 7 after it come while the box is up and
      // are dropped, and the ticking resolves with the box still open.
      await page.evaluate(() => window.zanvikTick(75));
      assert.notStrictEqual((await looks(page)).box, null);
      const held = await page.evaluate(() => window.zanvikTrace.slice());
      assert.deepStrictEqual(JSON.parse(held.at(-1)).msgbox, { title: 'GAME OVER', prompt: 'SCORE 0', buttons: 'OK' });
      // Neither a steering key nor a click on the game reaches it.
      await page.keyboard.press('ArrowLeft');
      const centre = await support.buttonCentre(page, 'Command1');
      const start = await support.pagePoint(page, centre.x, centre.y);
      await page.mouse.click(start.x, start.y);
      await page.evaluate(() => window.zanvikTick(3));
      assert.deepStrictEqual(await page.evaluate(() => window.zanvikTrace), held);
      await dismiss(page);
      await support.settled(page);
      const trace = await page.evaluate(() => window.zanvikTrace);
      assert.deepStrictEqual(trace.slice(held.length, held.length + 1), ['{"dismissed":true}']);
      const end = JSON.parse(trace[held.length + 1]);
      assert.deepStrictEqual([end.tick, end.state.interval, end.state.steer], [68, 0, 0]);
      assert.deepStrictEqual(await looks(page), { shown: title, box: null });
    });
  });
}

test('manual: the timer holds back and zanvikTick delivers exactly the ticks asked for', async () => {
  await withGame('seed=3&manual&trace', async (page) => {
    await page.evaluate(() => window.zanvikTick(3));
    assert.strictEqual(await ticks(page), 0, 'no tick runs before START');
    await page.keyboard.press('Enter');
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    assert.strictEqual(await ticks(page), 0, 'the timer held back');
    await page.evaluate(() => window.zanvikTick(5));
    assert.strictEqual(await ticks(page), 5);
    assert.strictEqual((await lastLine(page)).tick, 5);
  });
});

test('after a second without its turn the race goes on at its pace, with no burst of ticks', async () => {
  // A hidden tab gets its timers late, as a page busy for a second does.
  await withGame('seed=3&trace', async (page) => {
    await page.keyboard.press('Enter');
    const counts = await page.evaluate(() => new Promise((resolve) => {
      const ticks = () => window.zanvikTrace.length;
      const blocked = performance.now();
      while (performance.now() - blocked < 1000);
      const before = ticks();
      setTimeout(() => resolve({ before, after: ticks() }), 400);
    }));
    const ran = counts.after - counts.before;
    // At the pace 400 ms hold 25 ticks, 26 at most; making up the lost second
    // runs them as fast as the browser's timers go, some 37 in that time.
    assert.ok(ran >= 1 && ran <= 30, `${ran} ticks ran in the 400 ms after`);
  });
});

test('a hidden page runs no tick; seen again, the race goes on where it was, at its pace', async () => {
  // Seed 12's first crash comes on tick 724, with no key pressed: far
  // beyond the ticks that run before a busy browser has hidden the page.
  await withGame('seed=12&trace', async (page) => {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zanvikTrace.length >= 5);
    // Another tab in front hides the game's, as switching tabs does.
    const other = await chromium.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden);
    const hidden = await ticks(page);
    await other.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1500)));
    // Counted from the moment the page is seen again.
    const seen = page.evaluate(() => new Promise((resolve) => {
      const count = () => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length;
      document.addEventListener('visibilitychange', () => {
        const from = count();
        setTimeout(() => resolve([from, count()]), 400);
      }, { once: true });
    }));
    await page.bringToFront();
    const [from, to] = await seen;
    assert.strictEqual(from, hidden, 'no tick ran while the page was hidden');
    // The race still runs, and at its pace (400 ms hold 25 ticks).
    assert.ok(to - from >= 5 && to - from <= 27, `${to - from} ticks in the 400 ms after`);
    assert.strictEqual((await looks(page)).box, null);
    await other.close();
  });
});
