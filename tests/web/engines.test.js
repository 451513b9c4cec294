// The page in the other engines its players open it in: Firefox ESR, and
// WebKitGTK for Safari's engine, each proven in what an engine can break of
// it: the title screen before the module and the input given meanwhile,
// the game against the desktop, trace and pixels, the page's layout, the
// worker's offline reload, and run links made in one engine played in the
// others. The rest is Chromium's alone, in the other files.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const support = require('./support.js');
const { engines } = require('./engines.js');

// Every engine, launched once for the file, one after the other. Chromium
// decodes the pictures, in a page of its own, and makes and plays run links
// with the others.
const launched = {};
let lab;
before(async () => {
  for (const key of Object.keys(engines)) launched[key] = await engines[key].launch();
  lab = await launched.chromium.browser.newPage();
});
after(async () => {
  for (const engine of Object.values(launched)) await engine.close();
});
const proven = ['firefox', 'webkit'];

const decode = (png) => support.decodePng(lab, png);

async function withFolder(run) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanvik-engines-'));
  try {
    return await run(dir);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

for (const key of proven) {
  const { name } = engines[key];
  const browser = () => launched[key].browser;

  test(`${name}: the title screen before the module is the desktop's outside its buttons, and the module takes it over unseen`, async () => {
    await withFolder(async (dir) => {
      support.replayOnDesktop('seed 3\nshot title.png\n', dir);
      const desktop = await decode(fs.readFileSync(path.join(dir, 'title.png')));
      const server = await support.startServer({ hold: ['/zanvik.js'] });
      try {
        const page = await support.openHeld(browser(), server, 'manual&scale=1');
        const shown = async () => decode(await (await page.$('#game')).screenshot());
        const early = await shown();
        support.sameOutside(desktop, early, await support.pageOnly(page), 'before the module');
        await support.releaseHeld(page, server);
        const ready = await shown();
        assert.ok(Buffer.from(ready.rgba).equals(Buffer.from(early.rgba)), 'the game changed as the module took over');
        assert.deepStrictEqual(page.errors, []);
        await page.close();
      } finally {
        await server.close();
      }
    });
  });

  test(`${name}: keys and clicks before the module reach the game once it is ready, as on the desktop`, async () => {
    for (const row of support.earlyInputs) await support.playEarly(browser(), row);
  });

  test(`${name}: a scripted game tells the desktop's trace, shows its box and its pixels outside the buttons and the box`, async () => {
    const script = fs.readFileSync(path.join(__dirname, 'shots.script'), 'utf8');
    await support.onBothSides(browser(), script, 'trace', async ({ desktop, page, dir }) => {
      const shots = await support.playOnPage(page, script);
      const expected = support.traceLines(desktop);
      assert.deepStrictEqual(await page.evaluate(() => window.zanvikTrace), expected);
      const { title, prompt, buttons } = JSON.parse(expected.find((line) => line.startsWith('{"msgbox"'))).msgbox;
      assert.deepStrictEqual(Object.keys(shots).filter((shot) => shots[shot].box !== null)
        .map((shot) => [shot, shots[shot].box]), [['crash.png', title + prompt + buttons]]);
      for (const [shot, { png, page: skipped }] of Object.entries(shots))
        support.sameOutside(await decode(fs.readFileSync(path.join(dir, shot))), await decode(png), skipped, shot);
    });
  });

  test(`${name}: at a desktop's size and a phone's the game is on whole pixels at the largest scale, and nothing of the page is cut off or over another part`, async () => {
    await withFolder(async (dir) => {
      const holder = path.join(dir, 'frame.html');
      fs.writeFileSync(holder, '<!DOCTYPE html><meta charset="utf-8"><style>html, body { margin: 0 } ' +
                               'iframe { display: block; border: 0 }</style><iframe id="frame"></iframe>');
      const server = await support.startServer({ also: { '/frame.html': holder } });
      try {
        const page = await browser().newPage();
        await page.goto(`${server.url}frame.html`);
        for (const [width, height] of [[800, 600], [360, 640], [640, 360]])
          await layoutHolds(page, `${server.url}?seed=3&manual&frame=${width}x${height}`, width, height);
        await page.close();
      } finally {
        await server.close();
      }
    });
  });

  test(`${name}: after one visit the page reloads and plays a race with no network`, async () => {
    await support.withServer(async (server) => {
      const page = await support.openGame(browser(), `${server.url}?seed=7&manual&trace`);
      await support.controlled(page);
      server.cut();
      await page.reload();
      const shown = await page.evaluate(() => Promise.race([
        window.zanvikReady.then(() => true), new Promise((resolve) => setTimeout(resolve, 10000, false))]));
      assert.ok(shown, 'the page shows no game');
      await support.controlled(page);
      await support.raceSeven(page);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    });
  });
}

// The page in a frame of that size, within the page the test opened, in
// four moments: the title screen, the box after a race, the link to that
// race, and the replay that the link plays.
async function layoutHolds(page, url, width, height) {
  const where = (moment) => `${width}×${height}, ${moment}`;
  await page.evaluate(async (width, height, url) => {
    const frame = document.getElementById('frame');
    Object.assign(frame.style, { width: `${width}px`, height: `${height}px` });
    frame.src = url;
    for (;;) {
      const game = frame.contentWindow;
      if (game.location.href === url && game.zanvikReady) break;
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    await frame.contentWindow.zanvikReady;
    window.frameErrors = [];
    frame.contentWindow.addEventListener('error', (event) => window.frameErrors.push(String(event.message)));
  }, width, height, url);
  holds(await page.evaluate(framed), where('the title screen'));
  // A real click of the mouse, at a point of the frame, which lies at the
  // corner of the page.
  const click = async (selector) => {
    const { x, y } = await page.evaluate((selector) => {
      const r = document.getElementById('frame').contentDocument.querySelector(selector).getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    await page.mouse.click(x, y);
  };
  const inFrame = (run) => page.evaluate(`(${run})(document.getElementById('frame').contentWindow)`);
  await click('#game button[data-control="Command1"]');
  await inFrame((game) => game.zanvikTick(70));
  holds(await page.evaluate(framed), where('the box'));
  await click('#box-ok');
  await page.waitForFunction(() => {
    const game = document.getElementById('frame').contentDocument;
    return !game.getElementById('box').open && !('busy' in game.getElementById('game').dataset) &&
           !game.getElementById('share').hidden;
  });
  holds(await page.evaluate(framed), where('the link to the race'));
  await inFrame((game) => { game.location.href = game.document.getElementById('run-link').href; });
  await page.waitForFunction(() => !document.getElementById('frame').contentDocument.getElementById('replay').hidden);
  holds(await page.evaluate(framed), where('the replay'));
  assert.deepStrictEqual(await page.evaluate(() => window.frameErrors), [], where('the page threw'));
}

// Where each part of the page in the frame lies, in the frame's CSS pixels:
// the game, and each thing shown over it, below it or above it, with the
// lines of its own text. Runs in the page that holds the frame.
function framed() {
  const view = document.getElementById('frame').contentWindow;
  const page = view.document;
  const edges = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
  const shown = (e) => !e.closest('[hidden]') && e.getClientRects().length > 0;
  const lines = (e) => {
    const range = page.createRange();
    range.selectNodeContents(e);
    return [...range.getClientRects()].filter((r) => r.width > 0).map(edges);
  };
  const parts = [...page.querySelectorAll('#game button, #box, #box h1, #box p, #box-ok, #hint a, #touch-hint, ' +
                                          '#run a, #run button, #run input, #run span, #run-note')]
    .filter(shown).map((e) => ({
      name: e.id || e.dataset.control || e.textContent, box: edges(e.getBoundingClientRect()), text: lines(e),
      over: e.closest('#game') ? 'game' : e.closest('#box') ? 'box' : null,
    }));
  return { ratio: view.devicePixelRatio, width: page.documentElement.clientWidth,
           height: page.documentElement.clientHeight, game: edges(page.getElementById('game').getBoundingClientRect()),
           parts };
}

const within = (inner, outer, slack = 0.5) => inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
  inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
  Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;

// The game at the largest whole scale that fits the frame, on whole device
// pixels; every part of the page within the frame's width, its text within
// it, the game's buttons on the game, the box's on the box; the lines
// below or above the game off it, and no two parts over each other. The
// page may scroll down, never across.
function holds({ ratio, width, height, game, parts }, where) {
  const scale = Math.max(1, Math.floor(Math.min(width * ratio / 294, height * ratio / 275) + 1e-9));
  const near = (a, b) => Math.abs(a - b) < 0.01;
  assert.ok(near((game.right - game.left) * ratio, 294 * scale) && near((game.bottom - game.top) * ratio, 275 * scale),
            `${where}: the game is ${game.right - game.left} CSS pixels wide, not at scale ${scale}`);
  for (const edge of [game.left, game.top])
    assert.ok(near(edge * ratio, Math.round(edge * ratio)), `${where}: the game at ${edge}, off the device pixels`);
  assert.ok(game.left >= 0 && game.right <= width + 0.5 && game.top >= 0 && game.bottom <= height + 0.5,
            `${where}: the game is cut off`);
  const box = parts.find((part) => part.name === 'box');
  for (const part of parts) {
    const what = `${where}: ${part.name}`;
    assert.ok(part.box.left >= -0.5 && part.box.right <= width + 0.5, `${what} goes off the side`);
    for (const line of part.text) assert.ok(within(line, part.box, 1), `${what}: its text is cut off`);
    if (part.over === 'game') assert.ok(within(part.box, game), `${what} lies off the game`);
    else if (part.over === 'box') assert.ok(within(part.box, box.box), `${what} lies off the box`);
    else if (part !== box) assert.ok(!overlap(part.box, game), `${what} lies over the game`);
  }
  for (const [i, a] of parts.entries())
    for (const b of parts.slice(i + 1))
      if (!(a === box && b.over === 'box'))
        assert.ok(!overlap(a.box, b.box), `${where}: ${a.name} and ${b.name} lie over each other`);
}

test('a run link made in any engine plays in the others to the same trace and box', async () => {
  await support.withServer(async (server) => {
    // Each engine's own game, from the browser's clock: three courses.
    const made = [];
    for (const key of Object.keys(engines)) {
      const page = await support.openGame(launched[key].browser, `${server.url}?manual&trace`);
      const link = await support.manualGame(page);
      const played = support.toBox(await page.evaluate(() => window.zanvikTrace));
      made.push({ key, code: link.split('#run=')[1], played });
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
    for (const { key: maker, code, played } of made) {
      for (const key of Object.keys(engines).filter((other) => other !== maker)) {
        const what = `made in ${engines[maker].name}, played in ${engines[key].name}`;
        const page = await support.openGame(launched[key].browser, `${server.url}?manual&trace#run=${code}`);
        while (!(await page.$eval('#box', (box) => box.open))) await page.evaluate(() => window.zanvikTick(50));
        assert.deepStrictEqual(support.toBox(await page.evaluate(() => window.zanvikTrace)), played, what);
        const { prompt } = JSON.parse(played.at(-1)).msgbox;
        assert.strictEqual(await page.$eval('#box-prompt', (p) => p.textContent), prompt, what);
        assert.deepStrictEqual(page.errors, [], what);
        await page.close();
      }
    }
  });
});
