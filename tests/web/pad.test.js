// A pad on the page: read only while one is connected, and each of its
// changes taken as the key a keyboard gives, so that a race played with the
// d-pad or the stick is the race played with the arrows, A and Start are
// Enter (START, and OK in the box), B is 戻る, and a pad pulled out lets go of
// what it held. The pads are the test's: navigator.getGamepads() gives them,
// and the browser's events of a pad that comes or goes are dispatched as the
// browser dispatches them.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const support = require('./support.js');

const chromium = support.sharedBrowser();
const server = support.sharedServer();

// Runs in the page before its own script: window.testPads plugs in a pad
// (in the layout the browser names, 'standard' or '' for one it does not
// know), sets its buttons and stick, pulls it out, and counts the page's
// readings.
function scriptedPads() {
  const slots = [null, null, null, null];
  const tell = (type, gamepad) => {
    const event = new Event(type);
    event.gamepad = gamepad;
    window.dispatchEvent(event);
  };
  window.testPads = {
    reads: 0,
    plug(index, mapping) {
      slots[index] = { index, id: 'scripted pad', mapping, connected: true, timestamp: 0,
                       axes: [0, 0, 0, 0],
                       buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      tell('gamepadconnected', slots[index]);
    },
    // buttons: {number: held}; x: the left stick across.
    set(index, { buttons = {}, x }) {
      for (const [button, held] of Object.entries(buttons))
        Object.assign(slots[index].buttons[button], { pressed: held, value: held ? 1 : 0 });
      if (x !== undefined) slots[index].axes[0] = x;
    },
    pull(index) {
      const gamepad = slots[index];
      slots[index] = null;
      tell('gamepaddisconnected', Object.assign(gamepad, { connected: false }));
    },
  };
  Object.defineProperty(navigator, 'getGamepads', {
    value: () => {
      window.testPads.reads++;
      return slots.slice();
    },
  });
}

const open = (query) => support.openGame(chromium.browser, `${server.url}?${query}`,
                                         { script: scriptedPads });
// Two animation frames: the page has read its pads at least once since.
const frames = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));
const reads = (page) => page.evaluate(() => window.testPads.reads);
const plug = async (page, mapping = 'standard') => {
  await page.evaluate((m) => window.testPads.plug(0, m), mapping);
  await frames(page);
};
const setPad = async (page, change) => {
  await page.evaluate((c) => window.testPads.set(0, c), change);
  await frames(page);
};
const pull = async (page) => {
  await page.evaluate(() => window.testPads.pull(0));
  await frames(page);
};
const trace = (page) => page.evaluate(() => window.zanvikTrace.slice());
const shown = (page, name) => page.$eval(`#game button[data-control="${name}"]`, (b) => !b.hidden);
const boxOpen = (page) => page.$eval('#box', (box) => box.open);

// The hands that play a race: each presses or lets go of Enter, ← or →.
const keyboard = {
  name: 'the keyboard',
  press: (page, key, down) => {
    const name = { enter: 'Enter', left: 'ArrowLeft', right: 'ArrowRight' }[key];
    return down ? page.keyboard.down(name) : page.keyboard.up(name);
  },
};
const dpad = {
  name: 'the d-pad and A',
  press: (page, key, down) => setPad(page, { buttons: { [{ enter: 0, left: 14, right: 15 }[key]]: down } }),
};
const stick = {
  name: 'the stick and Start',
  press: (page, key, down) => (key === 'enter' ? setPad(page, { buttons: { 9: down } })
    : setPad(page, { x: down ? { left: -0.8, right: 0.6 }[key] : 0.1 })),
};

// Plays steps: [key, down] or a count of ticks. A press that dismissed the
// box lets its tick end before the next step, as the keyboard's does.
async function play(page, hand, steps) {
  for (const step of steps) {
    const inBox = await boxOpen(page);
    if (typeof step === 'number') await page.evaluate((n) => window.zanvikTick(n), step);
    else await hand.press(page, ...step);
    if (inBox && !(await boxOpen(page))) await support.settled(page);
  }
}

// Seed 7: START, the car steered right and then left into the first
// enemy's way; the crash, and OK.
const race = [['enter', true], ['enter', false], 3, ['right', true], 2, ['right', false],
              ['left', true], 6, ['left', false], 30, ['enter', true], ['enter', false], 1];

test('a race steered by the d-pad or the stick, started and ended with A or Start, is the race by keys', async () => {
  const byKeys = await open('seed=7&manual&trace');
  await play(byKeys, keyboard, race);
  const expected = await trace(byKeys);
  assert.ok(expected.some((line) => line.startsWith('{"msgbox"')), 'the race ends in the box');
  assert.ok(expected.some((line) => line.startsWith('{"dismissed"')), 'its OK is pressed');
  await byKeys.close();
  for (const hand of [dpad, stick]) {
    const page = await open('seed=7&manual&trace');
    await plug(page);
    await play(page, hand, race);
    assert.deepStrictEqual(await trace(page), expected, hand.name);
    assert.strictEqual(await shown(page, 'Command1'), true, `${hand.name}: the title screen`);
    assert.deepStrictEqual(page.errors, [], hand.name);
    await page.close();
  }
});

test('a pad pulled out mid-turn lets go: the car straightens as on the key let go', async () => {
  const steps = (letGo) => [['enter', true], ['enter', false], 3, ['left', true], 4, letGo, 4];
  const byKeys = await open('seed=7&manual&trace');
  await play(byKeys, keyboard, steps(['left', false]));
  const expected = await trace(byKeys);
  await byKeys.close();

  const page = await open('seed=7&manual&trace');
  await plug(page);
  await play(page, { press: (p, key, down) => (key ? dpad.press(p, key, down) : pull(p)) },
             steps([]));
  assert.deepStrictEqual(await trace(page), expected);
  assert.strictEqual(JSON.parse(expected.at(-1)).state.steer, 0, 'straight by the end');
  await page.close();
});

test('B is 戻る while the panel shows it, and nothing on the title screen or in the box', async () => {
  // Seed 3 brings the first enemy onto the car on tick 68.
  const page = await open('seed=3&manual&trace');
  await plug(page);
  const pressB = async () => {
    await setPad(page, { buttons: { 1: true } });
    await setPad(page, { buttons: { 1: false } });
  };
  await pressB();
  assert.strictEqual(await shown(page, 'Command2'), true, 'the title screen, as it was');
  await support.playOnPage(page, 'click Command2');
  assert.strictEqual(await shown(page, 'Command3'), true, 'the panel is open');
  await pressB();
  assert.strictEqual(await shown(page, 'Command3'), false, 'B closed it');
  assert.strictEqual(await shown(page, 'Command1'), true);
  await support.playOnPage(page, 'key enter\ntick 68');
  assert.strictEqual(await boxOpen(page), true);
  await pressB();
  assert.strictEqual(await boxOpen(page), true, 'B leaves the box to its OK');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('no pad, no reading: the page reads pads only while one in the standard layout is connected', async () => {
  const page = await open('seed=3&manual&trace');
  await support.playOnPage(page, 'key enter\nkeydown left\ntick 5\nkeyup left\ntick 5');
  await frames(page);
  assert.strictEqual(await reads(page), 0, 'nothing connected');
  await plug(page, '');
  assert.strictEqual(await reads(page), 0, 'a pad the browser maps to no standard layout');
  await pull(page);
  await plug(page);
  assert.ok(await reads(page) > 0, 'a pad connected is read');
  await pull(page);
  const after = await reads(page);
  await frames(page);
  await support.playOnPage(page, 'tick 5');
  assert.strictEqual(await reads(page), after, 'no reading once it is gone');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

// Seed 3, played with the d-pad until the crash: the game's link plays it
// back line for line, while a pad held and pressed meanwhile steers nothing.
test('a game played with a pad plays back from its link, and a pad steers no run watched', async () => {
  const page = await open('seed=3&manual&trace');
  await plug(page);
  await play(page, dpad, [['enter', true], ['enter', false]]);
  for (let i = 0; !(await boxOpen(page)); ++i) {
    const key = i % 2 ? 'right' : 'left';
    await play(page, dpad, [[key, true], 9, [key, false]]);
  }
  const played = await trace(page);
  await play(page, dpad, [['enter', true], ['enter', false]]);
  const link = await page.$eval('#run-link', (a) => a.href);
  assert.match(link, /#run=/);

  await page.click('#run-link');
  await page.waitForFunction(() => !document.getElementById('replay').hidden);
  await setPad(page, { buttons: { 0: true, 1: true, 14: true }, x: -1 });
  while (!(await boxOpen(page))) await page.evaluate(() => window.zanvikTick(5));
  // The last game's trace, from its first tick to its box.
  const lastGame = (lines) => lines.slice(lines.findLastIndex((line) => line.startsWith('{"tick":1,')));
  assert.deepStrictEqual(lastGame(await trace(page)), lastGame(played));
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
