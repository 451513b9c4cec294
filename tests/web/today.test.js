// Today's course on the page against the desktop: opened at #today, for a
// day that the query string names, the page draws what zanvik-replay's
// `today DAY` draws, tick for tick; another day draws otherwise. The link
// below the game, followed on the title screen, makes the next game the
// course of the browser's own day in UTC, and a today= that names no day is
// taken as not given.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const support = require('./support.js');

const chromium = support.sharedBrowser();

// The first game of a day's course: its bends, its enemy and its end.
const firstGame = (day) => `today ${day}\nclick Command1\ntick 300\n`;

function desktopTrace(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-web-'));
  try {
    return support.traceLines(support.replayOnDesktop(script, dir));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const draws = (trace) => trace.filter((line) => line.startsWith('{"random"'));

test('#today draws the desktop\'s course of the same day', async () => {
  const script = firstGame('2025-01-31');
  const expected = desktopTrace(script);
  assert.ok(draws(expected).length > 0, 'the desktop drew nothing');
  assert.notDeepStrictEqual(draws(desktopTrace(firstGame('2025-02-01'))), draws(expected));
  await support.withGame(chromium.browser,
    `today=${support.dayOf(script)}&manual&scale=1&trace#today`,
    async (page) => {
      await support.playOnPage(page, script);
      assert.deepStrictEqual(await page.evaluate(() => window.zanvikTrace), expected);
      assert.ok(await page.$('#today[aria-current]'), 'the link does not say it is followed');
    });
});

test('the link to today\'s course makes the next game the browser\'s day\'s', async () => {
  const utcDay = () => new Date().toISOString().slice(0, 10);
  const before = utcDay();
  await support.withGame(chromium.browser, 'today=2025-02-30&manual&scale=1&trace', async (page) => {
    assert.ok(await page.$eval('#today', (link) => link.checkVisibility()), 'no link to today');
    await page.click('#today');
    await page.waitForSelector('#today[aria-current]');
    await support.playOnPage(page, firstGame(before));
    const played = await page.evaluate(() => window.zanvikTrace);
    // A test that runs across midnight (UTC) may have either day's course.
    const days = [...new Set([before, utcDay()])];
    assert.ok(days.some((day) => JSON.stringify(desktopTrace(firstGame(day))) ===
                                 JSON.stringify(played)),
              `the page's game is not the course of ${days.join(' or ')}`);
  });
});
