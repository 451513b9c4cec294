// A run raced on the page: a run made with real key timing, raced from its
// #race= link, gives the player's game the run's draws for as long as both
// last and the trace that the same keys give with no ghost; after it, the
// result on the run's line and the player's run as a #race= link. The
// ghost's pixels are the desktop's for the same script, and a link that
// cannot be raced says why in one line and leaves the game to play.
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
const wait = (page, ms) => page.evaluate((t) => new Promise((resolve) => setTimeout(resolve, t)), ms);
const boxIsOpen = (page) => page.$eval('#box', (b) => b.open);
const note = (page) => page.$eval('#run-note', (p) => (p.hidden ? '' : p.textContent));
const { toBox } = support;
// Each random draw with the number of ticks before it, up to a last tick.
const drawsUpTo = (lines, last) => {
  const draws = [];
  let ticks = 0;
  for (const line of lines) {
    if (line.startsWith('{"tick"') && ++ticks > last) break;
    if (line.startsWith('{"random"')) draws.push(`${ticks}: ${line}`);
  }
  return draws;
};
const tickCount = (lines) => lines.filter((line) => line.startsWith('{"tick"')).length;

// Arrows held and let go with real timing, first clear of the enemy to the
// right, until the box opens; the box dismissed with Enter. The game's trace,
// whose last tick ends once the box is closed.
async function playWithHands(page, first) {
  await page.keyboard.press('Enter');
  for (let i = 0; !(await boxIsOpen(page)); ++i) {
    const key = i === 0 ? first : i % 3 === 2 ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.down(key);
    await wait(page, i === 0 ? 400 : 90 + 37 * (i % 4));
    if (await boxIsOpen(page)) break;
    await page.keyboard.up(key);
    await wait(page, 60);
  }
  await page.keyboard.press('Enter');
  await support.settled(page);
  return trace(page);
}

const codeOf = (link) => link.slice(link.indexOf('=') + 1);

test('a run made with real keys, raced from its link: its draws, the game\'s own trace, the result and the link back', async () => {
  const maker = await support.openGame(chromium.browser, `${server.url}?trace`);
  const run = await playWithHands(maker, 'ArrowRight');
  const code = codeOf(await maker.$eval('#run-link', (a) => a.href));

  const racer = await support.openGame(chromium.browser, `${server.url}?seed=5&trace#race=${code}`);
  assert.strictEqual(await note(racer), 'START races this run\'s ghost');
  const raced = await playWithHands(racer, 'ArrowLeft');
  const both = Math.min(tickCount(run), tickCount(raced));
  assert.ok(drawsUpTo(run, both).length > 0, `no draw in the ${both} ticks both lasted`);
  assert.deepStrictEqual(drawsUpTo(raced, both), drawsUpTo(run, both));

  const result = await note(racer);
  assert.match(result, /^(you lasted longer than the run|the run lasted longer than you|you and the run lasted just as long)/);
  assert.ok(result.endsWith(`you ${tickCount(raced)} ticks, the run ${tickCount(run)} ticks`), result);
  const back = await racer.$eval('#run-link', (a) => a.href);
  assert.ok(back.startsWith(`${server.url}?seed=5&trace#race=`), back);

  // The raced game played with no ghost, by the desktop: the same trace.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-race-'));
  try {
    assert.deepStrictEqual(
    support.traceLines(support.replayOnDesktop(`play ${codeOf(back)}\ndismiss\n`, dir)),
    support.traceLines(raced));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  assert.deepStrictEqual([...maker.errors, ...racer.errors], []);
  await maker.close();
  await racer.close();
});

// run-code.script's run, raced in a window of seed 11 and shot at two
// moments: while the ghost races, and after it crashed.
const RUN = 'ARlAAAAAAAAAAOSAySy9cwNBZoFDafPt9w';
const SHOTS = 'click Command1\nkeydown right\ntick 30\nshot racing.png\ntick 162\nshot crashed.png\n';

test('the ghost\'s pixels are the desktop\'s', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-ghost-'));
  try {
    support.replayOnDesktop(`seed 11\nrace ${RUN}\n${SHOTS}`, dir);
    const alone = path.join(dir, 'alone');
    fs.mkdirSync(alone);
    support.replayOnDesktop(`seed 11\n${SHOTS}`, alone);
    await support.withGame(chromium.browser, `seed=11&manual&scale=1#race=${RUN}`, async (page) => {
      const shots = await support.playOnPage(page, SHOTS);
      for (const name of ['racing.png', 'crashed.png']) {
        const desktop = await support.decodePng(page, fs.readFileSync(path.join(dir, name)));
        const web = await support.decodePng(page, shots[name].png);
        const ghostless = await support.decodePng(page, fs.readFileSync(path.join(alone, name)));
        let differing = 0, ghost = 0;
        for (let i = 0; i < web.rgba.length; i += 4) {
          const [x, y] = [(i / 4) % web.width, Math.floor(i / 4 / web.width)];
          if (shots[name].page.some((r) => x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height))
            continue;
          const same = (a, b) => a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2];
          if (!same(web.rgba, desktop.rgba)) ++differing;
          if (!same(web.rgba, ghostless.rgba)) ++ghost;
        }
        assert.strictEqual(differing, 0, `${name}: ${differing} pixels differ from the desktop's`);
        assert.ok(ghost > 100, `${name}: the ghost changed ${ghost} pixels`);
      }
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a #race= link that cannot be raced says why in one line, and the game plays as ever', async () => {
  for (const [link, why] of [[`${RUN.slice(0, -1)}x`, /^the run code is damaged/],
                             ['%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E', /^the run code has '<'/]]) {
    const page = await support.openGame(chromium.browser, `${server.url}?trace#race=${link}`);
    const said = await note(page);
    assert.match(said, why);
    assert.ok(!said.includes('\n'), said);
    assert.strictEqual(await page.$$eval('#run img', (images) => images.length), 0);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zanvikTrace.some((l) => l.startsWith('{"tick"')));
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  }
});
