// A run's replay on the page can be taken over and sought. T or the line's
// button hands the viewer the wheel at the tick shown, and the game played
// on is kept as one run, whose link plays on the desktop as the page played
// it; the bar, , and . and a link's &t=N put the run at a tick, with the
// frame and the trace of playing there; the score is checked before the
// run plays, and a tick that is no tick of the run is refused in one line.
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
const lastTick = async (page) => JSON.parse(tickLines(await trace(page)).at(-1));
const shows = (page, id) => page.$eval(`#${id}`, (e) => !e.hidden && !e.closest('[hidden]'));
const noteText = (page) => page.$eval('#run-note', (p) => (p.hidden ? '' : p.textContent));
const fromStart = (lines) => {
  const start = lines.findLastIndex((line) => line.startsWith('{"tick":1,'));
  const rest = lines.slice(start);
  return rest.slice(0, rest.findIndex((line) => line.startsWith('{"msgbox"')) + 1);
};
const shot = async (page) => (await page.$('#game')).screenshot();

// Ticks the page's game to its box, which is dismissed; the trace of the game.
async function tickToTheBox(page) {
  while (!(await page.$eval('#box', (b) => b.open))) await page.evaluate(() => window.zanvikTick(25));
  const lines = fromStart(await trace(page));
  await page.click('#box-ok');
  await support.settled(page);
  return lines;
}

// A game held right on seed 4, which outlives a few enemies: its link and trace.
let played = null;
async function playedRun() {
  if (played) return played;
  const page = await support.openGame(chromium.browser, `${server.url}?seed=4&manual&trace`);
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowRight');
  const lines = await tickToTheBox(page);
  await page.keyboard.up('ArrowRight');
  // The tick that opened the box is traced once it has closed.
  // Its link, opened by a reader of Japanese.
  const link = (await page.$eval('#run-link', (a) => a.href)).replace('#', '&lang=ja#');
  played = { link, lines, ticks: tickLines(lines).length + 1 };
  await page.close();
  return played;
}

test('T or the line\'s button takes the wheel at the tick shown, and the run kept is one run', async () => {
  const run = await playedRun();
  assert.ok(run.ticks > 150, `${run.ticks} ticks`);
  const page = await support.openGame(chromium.browser, run.link);
  assert.match(await page.$eval('#replay-what', (e) => e.textContent), /^リプレイ: SCORE \d+ 確認済み$/);
  await page.evaluate(() => window.zanvikTick(40));
  assert.strictEqual(await page.$eval('#replay-tick', (e) => e.textContent), `40 / ${run.ticks}`);
  // Held through the takeover, T and its release reach no game: the car
  // stays steering left, which a release would straighten.
  await page.keyboard.down('t');
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.up('t');
  assert.strictEqual(await shows(page, 'replay'), false);
  assert.strictEqual(await noteText(page), 'リプレイの 40 ティック目から運転中');
  await page.evaluate(() => window.zanvikTick(1));
  assert.strictEqual((await lastTick(page)).state.steer, -100);
  const taken = await tickToTheBox(page);
  await page.keyboard.up('ArrowLeft');
  assert.deepStrictEqual(tickLines(taken).slice(0, 40), tickLines(run.lines).slice(0, 40));
  assert.notDeepStrictEqual(taken, run.lines);
  assert.strictEqual(await noteText(page), 'リプレイの 40 ティック目から運転した走り');
  assert.strictEqual(await shows(page, 'share'), true);
  const link = await page.$eval('#run-link', (a) => a.href);
  assert.notStrictEqual(link, run.link);
  // The run kept plays on the desktop as the page played it.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-wheel-'));
  try {
    assert.deepStrictEqual(support.traceLines(support.replayOnDesktop(`play ${link}\n`, dir)),
                           support.traceLines(taken));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }

  // The line's button takes it too; outside a replay T is a key of the game's.
  await page.goto(run.link);
  await page.evaluate(() => window.zanvikReady);
  await page.evaluate(() => window.zanvikTick(25));
  await page.click('#replay-wheel');
  assert.strictEqual(await noteText(page), 'リプレイの 25 ティック目から運転中');
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.press('t');
  await page.evaluate(() => window.zanvikTick(1));
  assert.strictEqual((await lastTick(page)).state.steer, 0, 'T let go straightens the car');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the bar, , and . and &t=N put the run at a tick, with the frame and trace of playing there', async () => {
  const run = await playedRun();
  const line = (tick) => tickLines(run.lines)[tick - 1];
  const page = await support.openGame(chromium.browser, run.link);
  await page.evaluate(() => window.zanvikTick(120));
  const at120 = await shot(page);
  await page.keyboard.press('Space');
  await page.keyboard.press(',');
  assert.strictEqual(await page.$eval('#replay-bar', (b) => b.value), '119');
  assert.strictEqual(tickLines(await trace(page)).at(-1), line(119));
  await page.keyboard.press('.');
  assert.strictEqual(tickLines(await trace(page)).at(-1), line(120));
  assert.deepStrictEqual(await shot(page), at120);

  // A tap on the bar's middle seeks there, and the replay goes on.
  const bar = await (await page.$('#replay-bar')).boundingBox();
  await page.mouse.click(bar.x + bar.width / 2, bar.y + bar.height / 2);
  const tapped = Number(await page.$eval('#replay-bar', (b) => b.value));
  assert.ok(Math.abs(tapped - run.ticks / 2) < run.ticks / 8, `tapped at ${tapped}`);
  assert.strictEqual(tickLines(await trace(page)).at(-1), line(tapped));
  assert.strictEqual(await shows(page, 'replay'), true);

  // A link to tick 120 opens the run paused there, as playing left it.
  await page.goto(`${run.link}&t=120`);
  await page.evaluate(() => window.zanvikReady);
  assert.strictEqual(await page.$eval('#replay-pause', (b) => b.textContent), '再開');
  assert.strictEqual(await page.$eval('#replay-tick', (e) => e.textContent), `120 / ${run.ticks}`);
  assert.strictEqual(tickLines(await trace(page)).at(-1), line(120));
  assert.deepStrictEqual(await shot(page), at120);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a link\'s t that is no tick of its run is refused in one line, and the game plays', async () => {
  const run = await playedRun();
  // Said in the Japanese of the run's link, the game's reason as the page's.
  const past = `ティック ${run.ticks} はこの走りにありません（0 から ${run.ticks - 1} まで）。` +
               'このリンクは再生できません';
  const notATick = (t) => `t=${t} はこの走りのティックではありません。このリンクは再生できません`;
  const cases = [
    ['past its end', `${run.ticks}`, past],
    ['negative', '-3', notATick('-3')],
    ['no number', '1e3', notATick('1e3')],
    ['markup', '<b>', notATick('<b>')],
  ];
  for (const [name, t, message] of cases) {
    const page = await support.openGame(chromium.browser, `${run.link}&t=${encodeURIComponent(t)}`);
    assert.deepStrictEqual(await page.$eval('#run-note', (p) => [p.textContent, p.children.length]),
                           [message, 0], name);
    assert.strictEqual(await shows(page, 'replay'), false, name);
    await page.keyboard.press('Enter');
    await page.evaluate(() => window.zanvikTick(5));
    assert.strictEqual(tickLines(await trace(page)).at(-1).startsWith('{"tick":5,'), true, name);
    assert.deepStrictEqual(page.errors, [], name);
    await page.close();
  }
});
