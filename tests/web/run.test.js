// A game's run on the page: after the game its link, which plays it back on
// the page and in the desktop's zanvik-replay tick for tick as it was played, with the replay's own keys and
// buttons; a damaged link says so and leaves the game to play; the link
// shared or copied.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const support = require('./support.js');

const chromium = support.sharedBrowser();
const server = support.sharedServer();

const trace = (page) => page.evaluate(() => window.zanvikTrace.slice());
const tickLines = (lines) => lines.filter((line) => line.startsWith('{"tick"'));
const ticks = async (page) => tickLines(await trace(page)).length;
const wait = (page, ms) => page.evaluate((t) => new Promise((resolve) => setTimeout(resolve, t)), ms);
const boxOpen = (page) => page.waitForFunction(() => document.getElementById('box').open, { timeout: 120000 });
// A replay ends in its box, or says first that the game went on past the
// recorded end: then it is not the game recorded.
async function replayEnds(page) {
  await page.waitForFunction(() => document.getElementById('box').open ||
                                   !document.getElementById('run-note').hidden, { timeout: 120000 });
  assert.strictEqual(await page.$eval('#run-note', (p) => (p.hidden ? '' : p.textContent)), '',
                     'the run played out as recorded');
}
const boxText = (page) => page.$eval('#box', (box) => box.textContent);
const runLink = (page) => page.$eval('#run-link', (a) => a.href);
const shows = (page, id) => page.$eval(`#${id}`, (e) => !e.hidden && !e.closest('[hidden]'));
const startShows = (page) => page.$eval('#game button[data-control="Command1"]', (b) => !b.hidden);
const { toBox } = support;
// The last game's trace, from its first tick to its box.
const fromStart = (lines) => toBox(lines.slice(lines.findLastIndex((line) => line.startsWith('{"tick":1,'))));

// On the title screen a key steers again: Enter starts a race and ← held
// turns the car left.
async function playsAfter(page) {
  assert.strictEqual(await startShows(page), true, 'START shows');
  const before = await ticks(page);
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowLeft');
  await page.waitForFunction((n) => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length > n + 3,
                             {}, before);
  const last = JSON.parse(tickLines(await trace(page)).at(-1));
  await page.keyboard.up('ArrowLeft');
  assert.strictEqual(last.state.steer, -100, 'the player steers');
}

test('a game played with real keys in real time plays back from its link line for line', async () => {
  // Its lines in Japanese; its link leaves the language to whoever opens it.
  const player = await support.openGame(chromium.browser, `${server.url}?trace&lang=ja`);
  assert.strictEqual(await shows(player, 'run'), false, 'no run to offer before a game');
  await player.keyboard.press('Enter');
  // The player's hands: each arrow held for a while, let go, the other.
  const hands = (async () => {
    for (let i = 0; !(await player.$eval('#box', (b) => b.open)); ++i) {
      const key = i % 3 === 2 ? 'ArrowRight' : 'ArrowLeft';
      await player.keyboard.down(key);
      await wait(player, 90 + 37 * (i % 4));
      if (await player.$eval('#box', (b) => b.open)) break;
      await player.keyboard.up(key);
      await wait(player, 60);
    }
  })();
  await boxOpen(player);
  await hands;
  const played = toBox(await trace(player));
  const score = await boxText(player);
  const length = tickLines(played).length;
  assert.ok(length > 10, `the game ran ${length} ticks`);
  await player.keyboard.press('Enter');
  await support.settled(player);
  const link = await runLink(player);
  assert.ok(link.startsWith(`${server.url}?trace#run=`), link);
  assert.strictEqual(await shows(player, 'share'), true);

  // The desktop's zanvik-replay, given the link, tells the same game.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-run-'));
  try {
    assert.deepStrictEqual(support.traceLines(support.replayOnDesktop(`play ${link}\n`, dir)),
                           support.traceLines(played));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }

  // The link opened in a new page, by a reader of Japanese, plays the game
  // at the game's pace.
  const watcher = await support.openGame(chromium.browser, link.replace('#', '&lang=ja#'));
  assert.strictEqual(await shows(watcher, 'replay'), true);
  assert.match(await watcher.$eval('#replay-what', (e) => e.textContent), /^リプレイ: SCORE \d+ 確認済み$/);
  assert.strictEqual(await watcher.$eval('#replay-what', (e) => e.textContent),
                     `リプレイ: ${score.match(/SCORE \d+/)[0]} 確認済み`);
  await replayEnds(watcher);
  assert.deepStrictEqual(toBox(await trace(watcher)), played);
  assert.strictEqual(await boxText(watcher), score);
  await watcher.keyboard.press('Escape');
  await support.settled(watcher);
  // The replay is over: the title screen, the address without the run, and
  // the game is the viewer's.
  assert.strictEqual(await shows(watcher, 'run'), false);
  assert.strictEqual(await watcher.evaluate(() => location.hash), '');
  await playsAfter(watcher);
  assert.deepStrictEqual([...player.errors, ...watcher.errors], []);
  await player.close();
  await watcher.close();
});

test('the replay: Space pauses and resumes, 2× and 4× run faster, restart, Escape; no key steers', async () => {
  // Seed 4: the car, held to the right, outlives several enemies.
  const page = await support.openGame(chromium.browser, `${server.url}?seed=4&trace`);
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowRight');
  await boxOpen(page);
  await page.keyboard.up('ArrowRight');
  const played = fromStart(await trace(page));
  assert.ok(tickLines(played).length > 150, `${tickLines(played).length} ticks`);
  await page.keyboard.press('Enter');
  await support.settled(page);

  // The link followed on its page: the fragment alone changes, and the page
  // plays the run at the game's pace.
  await page.click('#run-link');
  await page.waitForFunction(() => !document.getElementById('replay').hidden);
  assert.strictEqual(await shows(page, 'share'), false, 'no link while a run plays');
  await page.waitForFunction(() => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length > 5);

  // Space pauses: no tick for a while; Space again goes on.
  await page.keyboard.press('Space');
  await wait(page, 50);
  const paused = await ticks(page);
  await wait(page, 400);
  assert.strictEqual(await ticks(page), paused, 'no tick while paused');
  assert.strictEqual(await page.$eval('#replay-pause', (b) => b.textContent), 'Resume');
  await page.keyboard.press('Space');
  await page.waitForFunction((n) => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length > n + 3,
                             {}, paused);

  // Ticks in a stretch of wall time at each speed, counted in the page. The
  // other stages of `make test` share the cores: a busy machine may not give
  // the page every tick it asks for at 4×, but it gives it more than at 1×.
  const rate = (speed) => page.evaluate((speed) => new Promise((resolve) => {
    const count = () => window.zanvikTrace.filter((l) => l.startsWith('{"tick"')).length;
    document.querySelector(`#replay [data-speed="${speed}"]`).click();
    const from = count();
    setTimeout(() => resolve(count() - from), 600);
  }), speed);
  const one = await rate(1);
  const two = await rate(2);
  const four = await rate(4);
  assert.ok(two > one * 1.3 && four > one * 1.6, `ticks in 600 ms: ${one}, ${two}, ${four}`);

  // 最初から plays the run again from its START to its end, at 4× still,
  // and neither keys nor a click on the game steer it.
  await page.click('#replay-restart');
  for (const key of ['ArrowLeft', 'ArrowRight', 'Enter', 'a', 'ArrowLeft']) {
    await page.keyboard.down(key);
    await wait(page, 40);
    await page.keyboard.up(key);
  }
  const game = await (await page.$('#game')).boundingBox();
  await page.mouse.click(game.x + game.width / 2, game.y + game.height / 2);
  await replayEnds(page);
  assert.deepStrictEqual(fromStart(await trace(page)), played);
  await page.click('#box-ok');
  await support.settled(page);
  assert.strictEqual(await shows(page, 'replay'), false);
  assert.strictEqual(await page.evaluate(() => location.hash), '');

  // The link again, and Escape mid-race: the race is abandoned, and the
  // title screen is the player's.
  assert.strictEqual(await shows(page, 'share'), true, 'the link to the game played is back');
  await page.click('#run-link');
  await page.waitForFunction(() => !document.getElementById('replay').hidden);
  await wait(page, 200);
  await page.keyboard.press('Escape');
  await support.settled(page);
  assert.strictEqual(await shows(page, 'replay'), false);
  const ended = await ticks(page);
  await wait(page, 200);
  assert.strictEqual(await ticks(page), ended, 'the race is abandoned');
  await playsAfter(page);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test("a tap on the replay's line ends it: the title screen, the player's", async () => {
  const page = await support.openGame(chromium.browser, `${server.url}?seed=3&manual&trace`);
  await support.manualGame(page);
  await page.click('#run-link');
  await page.waitForFunction(() => !document.getElementById('replay').hidden);
  await page.evaluate(() => window.zanvikTick(10));
  assert.strictEqual(await startShows(page), false, 'the run is under way');
  await page.tap('#replay-what');
  assert.strictEqual(await shows(page, 'replay'), false, 'the replay has ended');
  assert.strictEqual(await startShows(page), true);
  const before = await ticks(page);
  await page.evaluate(() => window.zanvikTick(5));
  assert.strictEqual(await ticks(page), before, 'the race is abandoned');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a damaged link says why as plain text, and the game plays', async () => {
  const page = await support.openGame(chromium.browser, `${server.url}?seed=3&manual&trace`);
  const code = (await support.manualGame(page)).split('#run=')[1];
  await page.close();
  const other = (c) => (c === 'A' ? 'B' : 'A');
  const cases = [
    ['truncated', code.slice(0, -4), 'the run code is cut short'],
    ['a wrong check', code.slice(0, 8) + other(code[8]) + code.slice(9),
     'the run code is damaged: its check value does not match'],
    ['foreign characters', code.slice(0, 6) + 'ü!' + code.slice(6),
     'the run code has byte 0xc3 at character 7, and holds only A-Z a-z 0-9 - _'],
    ['empty', '', 'the run code is empty'],
    ['markup', '<img src=x onerror="window.hacked=1">',
     "the run code has '<' at character 1, and holds only A-Z a-z 0-9 - _"],
  ];
  for (const [name, bad, message] of cases) {
    const hurt = await support.openGame(chromium.browser,
                                        `${server.url}?seed=3&manual&trace#run=${encodeURIComponent(bad)}`);
    // Said as text on the run's line: no element of it is made from the link.
    assert.deepStrictEqual(await hurt.$eval('#run-note', (p) => [p.textContent, !p.hidden, p.children.length]),
                           [message, true, 0], name);
    assert.deepStrictEqual(await hurt.evaluate(() => [document.querySelectorAll('img').length,
                                                      typeof window.hacked]), [0, 'undefined'], name);
    assert.strictEqual(await shows(hurt, 'replay'), false, name);
    await hurt.keyboard.press('Enter');
    await hurt.evaluate(() => window.zanvikTick(5));
    assert.strictEqual(await ticks(hurt), 5, `${name}: the game plays`);
    assert.deepStrictEqual(hurt.errors, [], name);
    await hurt.close();
  }
});

test('the run link is copied on a computer and shared through the sheet on a phone', async () => {
  const context = chromium.browser.defaultBrowserContext();
  await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write',
                                                                     'clipboard-sanitized-write']);
  const desk = await support.openGame(chromium.browser, `${server.url}?seed=3&manual&trace`);
  const link = await support.manualGame(desk);
  assert.strictEqual(await desk.$eval('#share-button', (b) => b.textContent), 'Copy the link');
  await desk.click('#share-button');
  await desk.waitForFunction(() => document.getElementById('share-said').textContent === 'Copied');
  assert.strictEqual(await desk.evaluate(() => navigator.clipboard.readText()), link);
  await desk.close();

  // Headless chromium has no share sheet to show: the one stand-in of these
  // tests is navigator.share, which records what the page gave it. The
  // phone's reader reads Japanese.
  const phone = await chromium.browser.newPage();
  await phone.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await phone.evaluateOnNewDocument(() => {
    window.shared = [];
    navigator.share = async (data) => { window.shared.push(data); };
    Object.defineProperty(navigator, 'languages', { get: () => ['ja-JP', 'en-US'] });
  });
  await phone.goto(`${server.url}?seed=3&manual&trace`);
  await phone.evaluate(() => window.zanvikReady);
  const shared = await support.manualGame(phone);
  assert.strictEqual(await phone.$eval('#share-button', (b) => b.textContent), 'この走りを共有');
  await phone.tap('#share-button');
  await phone.waitForFunction(() => window.shared.length > 0);
  assert.deepStrictEqual(await phone.evaluate(() => window.shared), [{ title: 'ザンヴィク', url: shared }]);
  await phone.close();
});
