// The page against the desktop: the same script gives the same trace, tick
// for tick and draw for draw, and the same pixels outside the buttons and
// the box, which follow the browser's look.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const support = require('./support.js');

const chromium = support.sharedBrowser();

async function onBothSides(script, query, run) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-web-'));
  try {
    const desktop = support.replayOnDesktop(script, dir);
    const seed = support.seedOf(script);
    await support.withGame(chromium.browser,
      `${seed !== null ? `seed=${seed}&` : ''}manual&scale=1&${query}`,
      (page) => run({ desktop, page, dir }));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The replay fixtures that need nothing beyond what a player and the page's
// hooks can do: no queued draws, no real-time runs.
const fixtures = require('./fixtures.js').fixtures()
  .filter(({ script }) => support.playable(fs.readFileSync(script, 'utf8')));

const shots = { name: 'shots.script', script: path.join(__dirname, 'shots.script') };
for (const { name, script: file } of [...fixtures, shots]) {
  test(`${name}: the page tells the desktop's trace`, async () => {
    const script = fs.readFileSync(file, 'utf8');
    await onBothSides(script, 'trace', async ({ desktop, page }) => {
      await support.playOnPage(page, script);
      const expected = support.traceLines(desktop);
      assert.ok(expected.length > 0, 'the desktop told nothing');
      assert.deepStrictEqual(await page.evaluate(() => window.zanvikTrace), expected);
    });
  });
}

function differences(page, desktop, web, skipped) {
  assert.deepStrictEqual([web.width, web.height], [desktop.width, desktop.height]);
  let differing = 0, compared = 0;
  for (let y = 0; y < web.height; ++y)
    for (let x = 0; x < web.width; ++x) {
      if (skipped.some((r) => x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height))
        continue;
      ++compared;
      const i = 4 * (y * web.width + x);
      if (web.rgba[i] !== desktop.rgba[i] || web.rgba[i + 1] !== desktop.rgba[i + 1] ||
          web.rgba[i + 2] !== desktop.rgba[i + 2])
        ++differing;
    }
  return { differing, compared };
}

// In each of the page's languages: the game's own words are the game's.
for (const lang of ['ja', 'en']) test(`the page in ${lang} shows the desktop's pixels outside its buttons and box`, async () => {
  const script = fs.readFileSync(path.join(__dirname, 'shots.script'), 'utf8');
  await onBothSides(script, `lang=${lang}`, async ({ page, dir }) => {
    const shots = await support.playOnPage(page, script);
    const names = support.parseScript(script).filter((w) => w[0] === 'shot').map((w) => w[1]);
    assert.deepStrictEqual(Object.keys(shots), names);
    for (const name of names) {
      const desktop = await support.decodePng(page, fs.readFileSync(path.join(dir, name)));
      const web = await support.decodePng(page, shots[name].png);
      const { differing, compared } = differences(page, desktop, web, shots[name].page);
      assert.strictEqual(differing, 0, `${name}: ${differing} of ${compared} pixels differ`);
      assert.ok(compared > web.width * web.height / 2, `${name}: too little compared`);
    }
  });
});
