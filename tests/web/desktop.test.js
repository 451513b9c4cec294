// The page against the desktop: the same script gives the same trace, tick
// for tick and draw for draw, and the same pixels outside the buttons and
// the box, which follow the browser's look.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const support = require('./support.js');

const chromium = support.sharedBrowser();

const onBothSides = (script, query, run) => support.onBothSides(chromium.browser, script, query, run);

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
      support.sameOutside(desktop, web, shots[name].page, name);
    }
  });
});
