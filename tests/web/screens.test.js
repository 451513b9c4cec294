// The page on every screen: each game pixel a whole square of device pixels
// at any devicePixelRatio, the whole game within reach of a small window or
// a phone held upright, and the game-over box over the middle of the game.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const support = require('./support.js');

const chromium = support.sharedBrowser();
const server = support.sharedServer();

const race = 'click Command1\ntick 30\n';

// Where the game lies on the page, in CSS pixels.
const gameBox = (page) => page.$eval('#game', (game) => {
  const box = game.getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height };
});

// Counts the device pixels of a screenshot that differ from the scale-1
// picture blown up to `scale` × `scale` blocks, laid where it fits best
// within two device pixels of (left, top): the browser rounds the game's
// place to device pixels its own way. Worked out in a page of its own,
// which decodes both pictures.
async function differingPixels(lab, shot, one, left, top, scale) {
  await support.installPngDecoder(lab);
  return lab.evaluate(async (shotBase64, oneBase64, nearLeft, nearTop, scale) => {
    const [seen, small] = [await window.testPngPixels(shotBase64), await window.testPngPixels(oneBase64)];
    const differingAt = (left, top) => {
      let differing = 0;
      for (let y = 0; y < 275 * scale; ++y) {
        for (let x = 0; x < 294 * scale; ++x) {
          const at = 4 * ((top + y) * seen.width + left + x);
          const from = 4 * (Math.floor(y / scale) * small.width + Math.floor(x / scale));
          for (let c = 0; c < 3; ++c) {
            if (seen.data[at + c] !== small.data[from + c]) { ++differing; break; }
          }
        }
      }
      return differing;
    };
    let fewest = Infinity;
    for (let dy = -2; dy <= 2; ++dy)
      for (let dx = -2; dx <= 2; ++dx) fewest = Math.min(fewest, differingAt(nearLeft + dx, nearTop + dy));
    return fewest;
  }, Buffer.from(shot).toString('base64'), Buffer.from(one).toString('base64'), left, top, scale);
}

test('every game pixel is one square of whole device pixels at every ratio of a screen', async () => {
  const one = await support.openGame(chromium.browser, `${server.url}?seed=3&manual&scale=1`);
  await support.playOnPage(one, race);
  const reference = await (await one.$('#game')).screenshot();
  for (const ratio of [1, 1.25, 1.5, 2, 2.25, 3]) {
    const screen = await support.launchBrowser({ ratio });
    try {
      const [page] = await screen.browser.pages();
      await page.goto(`${server.url}?seed=3&manual`);
      await page.evaluate(() => window.zanvikReady);
      await support.playOnPage(page, race);
      // The largest scale, in device pixels, that shows the whole game.
      const room = await page.evaluate(() => [innerWidth, innerHeight]);
      const scale = Math.floor(Math.min(room[0] * ratio / 294, room[1] * ratio / 275));
      assert.ok(scale >= 2, `ratio ${ratio}: a window of ${room}`);
      const box = await gameBox(page);
      assert.ok(Math.abs(box.width * ratio - 294 * scale) < 0.1, `ratio ${ratio}: ${box.width} CSS pixels wide`);
      const shot = await page.screenshot();
      const differing = await differingPixels(one, shot, reference, Math.round(box.left * ratio),
                                              Math.round(box.top * ratio), scale);
      assert.strictEqual(differing, 0, `ratio ${ratio}: ${differing} device pixels off the ${scale} × ${scale} blocks`);
    } finally {
      await screen.close();
    }
  }
  await one.close();
});

test('the game takes the scale of a new ratio, as after a zoom or a move to another screen', async () => {
  const page = await support.openGame(chromium.browser, `${server.url}?seed=3&manual`);
  // Chromium's emulation of a ratio alone tells the page nothing; the
  // browser's zoom comes with a resize, as here.
  for (const [index, [ratio, scale]] of [[1.25, 2], [3, 6], [1.5, 3], [1, 2]].entries()) {
    await page.setViewport({ width: 801 + index, height: 600, deviceScaleFactor: ratio });
    await page.waitForFunction((width) => Math.abs(
      document.getElementById('game').getBoundingClientRect().width - width) < 0.1, {}, 294 * scale / ratio);
  }
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the score bar and START are always within reach: the page scrolls or the game is smaller', async () => {
  for (const [width, height, ratio, query, scale] of [
    [200, 150, 1, '', 1],        // smaller than the game: the page scrolls
    [200, 150, 2, '', 1],        // one device pixel to the game's: the game is shown smaller
    [800, 600, 1, 'scale=4', 4], // asked larger than the window: the page scrolls
    [360, 640, 3, '', 3],        // phones held upright show the whole game
    [360, 640, 2, '', 2],
    [412, 915, 2.625, '', 3],
    [320, 568, 2, '', 2],
  ]) {
    const row = `${width}×${height} at ${ratio} ${query}`;
    const page = await chromium.browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: ratio > 1, isMobile: ratio > 1 });
    await page.goto(`${server.url}?manual&${query}`);
    await page.evaluate(() => window.zanvikReady);
    const box = await gameBox(page);
    assert.ok(Math.abs(box.width - 294 * scale / ratio) < 0.1, `${row}: scale ${box.width * ratio / 294}`);
    const whole = box.width <= width && box.height <= height;
    if (294 * scale <= width * ratio && 275 * scale <= height * ratio) {
      assert.ok(whole && box.left >= 0 && box.top >= 0, `${row}: the whole game is shown`);
    }
    // Scrolled as far as it goes each way, the corner under the score bar
    // and the whole of START come into the window.
    for (const [name, corner] of [['score bar', [0, 0]], ['START', null]]) {
      const seen = await page.evaluate((corner) => {
        const target = corner ? document.getElementById('game')
          : [...document.querySelectorAll('#game button')].find((b) => b.textContent === 'START');
        target.scrollIntoView({ block: corner ? 'start' : 'end', inline: corner ? 'start' : 'end' });
        const r = target.getBoundingClientRect();
        return corner ? [r.left, r.top, r.left + 30, r.top + 20] : [r.left, r.top, r.right, r.bottom];
      }, corner);
      assert.ok(seen[0] >= -0.5 && seen[1] >= -0.5 && seen[2] <= width + 0.5 && seen[3] <= height + 0.5,
                `${row}: the ${name} within the window (${seen})`);
    }
    await page.close();
  }
});

test('the game-over box is the game\'s: over its middle, the buttons\' letters at the game\'s scale, OK focused', async () => {
  const looks = {};
  for (const scale of [1, 3]) {
    const page = await support.openGame(chromium.browser, `${server.url}?seed=3&manual&scale=${scale}`);
    await page.setViewport({ width: 1000, height: 900 });
    await page.keyboard.press('Enter');
    // Ticks until the enemy reaches the car; the tick that opens the box
    // waits in it.
    while (!(await page.$eval('#box', (box) => box.open))) page.evaluate(() => window.zanvikTick(1));
    const seen = await page.evaluate(() => {
      const box = document.getElementById('box');
      const area = document.getElementById('game').getBoundingClientRect();
      const frame = box.getBoundingClientRect();
      const start = [...document.querySelectorAll('#game button')].find((b) => b.textContent === 'START');
      const ok = document.getElementById('box-ok');
      const style = (element) => getComputedStyle(element);
      return {
        offCentre: [frame.left + frame.width / 2 - (area.left + area.width / 2),
                    frame.top + frame.height / 2 - (area.top + area.height / 2)],
        size: [frame.width, frame.height],
        title: document.getElementById('box-title').textContent,
        prompt: document.getElementById('box-prompt').textContent,
        fonts: [style(box).fontFamily, style(start).fontFamily, style(ok).fontFamily],
        sizes: [style(box).fontSize, style(start).fontSize],
        okFocused: document.activeElement === ok,
        okOutline: style(ok).outlineStyle,
        backdrop: style(box).backgroundColor,
      };
    });
    assert.ok(Math.abs(seen.offCentre[0]) <= 1 && Math.abs(seen.offCentre[1]) <= 1, `scale ${scale}: ${seen.offCentre}`);
    assert.strictEqual(seen.title, 'GAME OVER');
    assert.match(seen.prompt, /^SCORE \d+$/);
    assert.strictEqual(seen.fonts[0], seen.fonts[1]);
    assert.strictEqual(seen.fonts[2], seen.fonts[1]);
    assert.match(seen.fonts[0], /sans-serif/);
    assert.strictEqual(seen.sizes[0], `${12 * scale}px`);
    assert.strictEqual(seen.sizes[1], seen.sizes[0]);
    assert.ok(seen.okFocused, `scale ${scale}: OK has the keyboard`);
    assert.notStrictEqual(seen.okOutline, 'none');
    assert.notStrictEqual(seen.backdrop, 'rgba(0, 0, 0, 0)', 'the box is drawn, not the bare dialog');
    looks[scale] = seen.size;
    await page.keyboard.press('Enter');
    await support.settled(page);
    await page.close();
  }
  // The whole box grows with the game, as START does.
  for (const i of [0, 1]) {
    assert.ok(Math.abs(looks[3][i] / looks[1][i] - 3) < 0.3, `box ${looks[1]} at 1, ${looks[3]} at 3`);
  }
});

// The page's own words at a desktop's size and a phone's, in each of its
// languages, chosen by the reader's browser or by lang=: the hint; what the
// panel says, for a reader of English; a race's result with the link back;
// a replay's line; a link refused. Every text lies inside the window, clear
// of the game and of every other text, and the game keeps its Japanese.
// With ZANVIK_SCREENS=DIR each is saved there as a PNG, to be looked at.
const screensDir = process.env.ZANVIK_SCREENS;
const screenSizes = {
  desktop: { width: 1280, height: 720 },
  phone: { width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
};

// What overlaps what, or lies outside the window, of the page's texts: each
// line of each, as the browser laid it out.
const misplacedWords = (page) => page.evaluate(() => {
  const texts = [...document.querySelectorAll('#hint > *, #run-note, #replay > *, #share > *, #panel')];
  const lines = texts.flatMap((element) => [...element.getClientRects()]
    .filter((r) => r.width > 0 && r.height > 0)
    .map((r) => ({ name: element.id || element.dataset.words || element.textContent, r })));
  const game = document.getElementById('game').getBoundingClientRect();
  const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 ||
                          a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
  const found = [];
  for (const [i, { name, r }] of lines.entries()) {
    if (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5)
      found.push(`${name} outside the window`);
    if (!apart(r, game)) found.push(`${name} over the game`);
    for (const other of lines.slice(i + 1))
      if (other.name !== name && !apart(r, other.r)) found.push(`${name} over ${other.name}`);
  }
  return { found, lines: lines.length };
});

test('the page\'s words, in Japanese and in English, at a desktop\'s size and a phone\'s: all in the window, nothing over anything', async () => {
  // A run of the game's own, to race and to watch.
  const maker = await support.openGame(chromium.browser, `${server.url}?seed=3&manual`);
  await maker.keyboard.press('Enter');
  await maker.evaluate(() => window.zanvikTick(2000));
  await maker.keyboard.press('Enter');
  await support.settled(maker);
  const code = (await maker.$eval('#run-link', (a) => a.href)).split('#run=')[1];
  await maker.close();
  for (const [size, viewport] of Object.entries(screenSizes)) {
    for (const [lang, languages, query] of [['ja', ['ja-JP', 'en-US'], ''], ['en', ['ja'], '&lang=en']]) {
      const row = `${size} ${lang}`;
      const page = await chromium.browser.newPage();
      await page.setViewport(viewport);
      await page.evaluateOnNewDocument((languages) => {
        Object.defineProperty(navigator, 'languages', { get: () => languages });
      }, languages);
      await page.goto(`${server.url}?seed=5&manual${query}`);
      await page.evaluate(() => window.zanvikReady);
      assert.deepStrictEqual(await page.evaluate(() => [document.documentElement.lang,
                                                        document.getElementById('game').lang]), [lang, 'ja'], row);
      const seen = async (state, shows) => {
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
        for (const id of shows)
          assert.ok(await page.$eval(`#${id}`, (e) => !e.hidden && e.getClientRects().length > 0), `${row} ${state}: ${id}`);
        const { found, lines } = await misplacedWords(page);
        assert.deepStrictEqual(found, [], `${row} ${state}`);
        assert.ok(lines >= shows.length, `${row} ${state}: ${lines} lines of text`);
        if (screensDir) await page.screenshot({ path: path.join(screensDir, `${size}-${lang}-${state}.png`) });
      };
      await seen('title', ['hint']);
      // The panel, and for a reader of English its meaning; 戻る closes both.
      await page.click('[data-control="Command2"]');
      await seen('panel', lang === 'en' ? ['panel'] : []);
      assert.strictEqual(await page.$eval('#panel', (p) => p.hidden), lang !== 'en', row);
      await page.click('[data-control="Command3"]');
      assert.strictEqual(await page.$eval('#panel', (p) => p.hidden), true, row);
      // The race, to its end: the result and the link back.
      await page.evaluate((code) => { location.hash = `#race=${code}`; }, code);
      await page.waitForFunction(() => !document.getElementById('run-note').hidden);
      await page.keyboard.press('Enter');
      await page.evaluate(() => window.zanvikTick(2000));
      await page.keyboard.press('Enter');
      await support.settled(page);
      await seen('raced', ['run-note', 'share']);
      await page.evaluate((code) => { location.hash = `#run=${code}`; }, code);
      await page.waitForFunction(() => !document.getElementById('replay').hidden);
      await seen('replay', ['replay']);
      await page.keyboard.press('Escape');
      // One of the longest reasons: a letter that no code holds.
      await page.evaluate((code) => { location.hash = `#run=${code.slice(0, 20)}<b>`; }, code);
      await page.waitForFunction(() => !document.getElementById('run-note').hidden);
      await seen('refused', ['run-note']);
      await page.close();
    }
  }
});
