// The keyboard on the page as on the desktop: no key starts a race behind
// the how-to-play panel; the focus is START's again once START shows, after
// the panel and after a game; Tab goes round the tab stops in sight and
// never off the game.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const support = require('./support.js');

const chromium = support.sharedBrowser();

const withGame = (query, run) => support.withGame(chromium.browser, query, run);

const ticks = (page) => page.evaluate(() => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length);
const focused = (page) => page.evaluate(() => document.activeElement.dataset.control || document.activeElement.id || document.activeElement.tagName);
const panelOpen = (page) => page.$eval('#game button[data-control="Command3"]', (b) => !b.hidden);

// Each begins with the panel opened by a click on 遊び方, and ends with a tick
// asked for, which runs only if a race has started.
const sequences = [
  ['Enter', 'key enter', false],
  ['Space', 'key space', false],
  ['Tab, Enter', 'key tab\nkey enter', false],
  ['Tab, Space', 'key tab\nkey space', false],
  ['Shift+Tab, Enter', 'keydown shift\nkey tab\nkeyup shift\nkey enter', false],
  ['a click on the panel, Enter', 'click 100 100\nkey enter', false],
  ['a click on the panel, Space', 'click 100 100\nkey space', false],
  ["a click at 遊び方's place, Space", 'click Command2\nkey space', false],
  ["a click at 遊び方's place, Tab, Enter", 'click Command2\nkey tab\nkey enter', false],
  ['Space held while 遊び方 opens the panel',
   'click Command3\nkeydown space\nclick Command2\nkeyup space', false],
  ['戻る, Enter', 'click Command3\nkey enter', true],
  ['戻る, Space', 'click Command3\nkey space', true],
  ['戻る, Tab, Space', 'click Command3\nkey tab\nkey space', true],
];

for (const [name, steps, race] of sequences) {
  test(`the panel open, ${name}: ${race ? 'a race starts' : 'no race'}`, async () => {
    await withGame('seed=1&manual&trace', async (page) => {
      await support.playOnPage(page, `click Command2\n${steps}\ntick`);
      assert.strictEqual(await ticks(page), race ? 1 : 0);
      assert.strictEqual(await panelOpen(page), !race && !steps.endsWith('Command3'));
    });
  });
}

// As on the desktop, where START keeps the focus while it is hidden or
// covered: once it shows again, Space presses it.
for (const [how, dismiss] of [
  ['OK', 'dismiss'],
  ['Enter', 'key enter'],
  ['Space', 'key space'],
  ['Escape', 'key escape'],
]) {
  test(`after a game ended by ${how}, START has the focus and Space starts the next race`, async () => {
    // Seed 3 brings the first enemy onto the car on tick 68.
    await withGame('seed=3&manual&trace', async (page) => {
      await support.playOnPage(page, `key enter\ntick 68\n${dismiss}`);
      assert.strictEqual(await focused(page), 'Command1');
      const before = await ticks(page);
      await support.playOnPage(page, 'key space\ntick');
      assert.strictEqual(await ticks(page), before + 1);
    });
  });
}

test('after the panel, START has the focus again', async () => {
  await withGame('seed=1&manual', async (page) => {
    await support.playOnPage(page, 'click Command2\nclick 100 100\nclick Command3');
    assert.strictEqual(await focused(page), 'Command1');
  });
});

// START is the only tab stop: Tab and Shift+Tab leave the focus on it, and
// bring it back there from wherever a click left it; with no tab stop in
// sight they move nothing. While the box is up, its OK keeps the focus.
test('Tab goes round the tab stops in sight and never off the game', async () => {
  await withGame('seed=3&manual', async (page) => {
    const tab = async (back) => {
      await support.playOnPage(page, back ? 'keydown shift\nkey tab\nkeyup shift' : 'key tab');
      return focused(page);
    };
    for (const back of [false, false, true, false])
      assert.strictEqual(await tab(back), 'Command1');
    // A click on the road, beside the buttons, leaves START the focus.
    await support.playOnPage(page, 'click 100 100');
    assert.strictEqual(await focused(page), 'Command1');
    await page.mouse.click(2, 2); // outside the game
    assert.strictEqual(await tab(false), 'Command1');
    await support.playOnPage(page, 'key enter\ntick 68');
    for (const back of [false, true])
      assert.strictEqual(await tab(back), 'box-ok');
    await support.playOnPage(page, 'dismiss');
    assert.strictEqual(await tab(false), 'Command1');
  });
});
