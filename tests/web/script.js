// The page tests' reader and player of replay scripts: plays a script on the
// page as zanvik-replay plays it on the desktop. Its verbs are the replay's
// own (verbs.test.mjs holds them to the replay's table); a verb it does not
// know stops the test before the page sees any input, as in zanvik-replay.
'use strict';
const path = require('node:path');

// The browser's name of the key that a script's word names, from the game's
// own key table as the page has it: a letter in either case, or the game's
// code of the key.
async function keyOf(page, word) {
  const asInTable = /^[a-z]$/i.test(word) ? word.toLowerCase() : word;
  const key = await page.evaluate((w) => window.zanvikKeys.find((k) =>
    (k.word !== '' && k.word === w) || (/^[0-9]+$/.test(w) && k.code === Number(w))), asInTable);
  if (!key) throw new Error(`"${word}" names no key of the game`);
  return key.name;
}

// The pixel of the client area where a click at a button's name goes, as
// the game places the button.
async function buttonCentre(page, name) {
  return page.$eval(`#game button[data-control="${name}"]`,
    (b) => ({ x: Number(b.dataset.centreX), y: Number(b.dataset.centreY) }));
}

// Where a point of the client area lies on the page.
async function pagePoint(page, x, y) {
  const box = await (await page.$('#game')).boundingBox();
  const scale = box.width / 294;
  return { x: box.x + (x + 0.5) * scale, y: box.y + (y + 0.5) * scale };
}

// Waits until a tick that waited in the box has ended.
async function settled(page) {
  await page.waitForFunction(() => !document.getElementById('box').open &&
                                   !('busy' in document.getElementById('game').dataset));
}

// The parts of the client area that follow the browser's look, the buttons
// and the box, as rectangles in client-area pixels.
async function pageOnly(page) {
  return page.evaluate(() => {
    const game = document.getElementById('game').getBoundingClientRect();
    const rects = [...document.querySelectorAll('#game button:not([hidden])')]
      .map((b) => b.getBoundingClientRect());
    const box = document.getElementById('box');
    if (box.open) rects.push(box.getBoundingClientRect());
    // Every pixel the part touches, where it lies between two: the box
    // centred on the game may lie on half a pixel.
    return rects.map((r) => {
      const [x, y] = [Math.floor(r.left - game.left), Math.floor(r.top - game.top)];
      return { x, y, width: Math.ceil(r.right - game.left) - x, height: Math.ceil(r.bottom - game.top) - y };
    });
  });
}

const nothing = async () => {};

// What the page does for each verb of the replay; null for what the page
// cannot do, and a script with such a verb is not the page's to play.
const pageVerbs = {
  seed: nothing, // heads the script, and the page takes it from its query string (seedOf)
  today: nothing, // heads the script, and the page takes it as today=DAY#today (dayOf)
  random: null, // no hook queues the page's draws
  keydown: async (page, [word]) => page.keyboard.down(await keyOf(page, word)),
  keyup: async (page, [word]) => page.keyboard.up(await keyOf(page, word)),
  key: async (page, [word]) => page.keyboard.press(await keyOf(page, word)),
  click: async (page, args) => {
    const { x, y } = args.length === 1 ? await buttonCentre(page, args[0])
      : { x: Number(args[0]), y: Number(args[1]) };
    const point = await pagePoint(page, x, y);
    await page.mouse.click(point.x, point.y);
  },
  tick: async (page, [count]) => page.evaluate((n) => window.zanvikTick(n), Number(count || 1)),
  run: null, // the page's timer runs in real time only in play
  dismiss: async (page) => page.click('#box-ok'),
  state: nothing, // the page's trace tells the race's numbers only with its ticks
  controls: nothing,
  // The game element's screenshot, into shots by file name, with what the
  // box said, if it was up.
  shot: async (page, [file], shots) => {
    const game = await page.$('#game');
    shots[path.basename(file)] = { png: await game.screenshot(), page: await pageOnly(page),
                                   box: await page.$eval('#box', (box) => (box.open ? box.textContent : null)) };
  },
  pictures: null, // the pictures are the desktop's to write
  lastrun: null, // the page shows the last run as its link (run.test.js)
  play: null, // the page plays a run from its address (run.test.js)
  watch: null, // so it watches one, and takes the wheel and seeks by its keys (wheel.test.js)
  takeover: null,
  seek: null,
  race: null, // the page races a run from its address (race.test.js)
};

// The lines of a script, each as its number and words, read whole before
// anything plays: a verb that the replay does not know is an error.
function readScript(script) {
  const lines = script.split('\n').map((text, i) => ({
    line: i + 1, words: text.replace(/(^|\s)#.*/, '').trim().split(/\s+/),
  })).filter(({ words }) => words[0]);
  for (const { line, words: [verb] } of lines)
    if (!Object.hasOwn(pageVerbs, verb)) throw new Error(`line ${line}: unknown command "${verb}"`);
  return lines;
}

function parseScript(script) {
  return readScript(script).map(({ words }) => words);
}

// Whether the page can play every line of the script.
function playable(script) {
  return readScript(script).every(({ words: [verb] }) => pageVerbs[verb] !== null);
}

// The seed a script starts with, for the page's query string.
function seedOf(script) {
  const first = parseScript(script)[0];
  return first && first[0] === 'seed' ? first[1] : null;
}

// The day whose course a script plays, for the page's query string.
function dayOf(script) {
  const day = parseScript(script).find((words) => words[0] === 'today');
  return day ? day[1] : null;
}

// Plays a script on the page as zanvik-replay plays it on the desktop:
// clicks at a control's centre, keys, ticks, dismissing the box. `shot`
// takes the game element's screenshot into shots by file name.
async function playOnPage(page, script, shots = {}) {
  const lines = readScript(script);
  for (const { line, words: [verb] } of lines)
    if (pageVerbs[verb] === null) throw new Error(`line ${line}: the page cannot play "${verb}"`);
  const boxOpen = () => page.$eval('#box', (box) => box.open);
  for (const { words: [verb, ...args] } of lines) {
    const inBox = await boxOpen();
    await pageVerbs[verb](page, args, shots);
    // A key or click that dismissed the box let the tick in it go on: the
    // next command comes once that tick has ended, as on the desktop.
    if (inBox && !(await boxOpen())) await settled(page);
  }
  return shots;
}

module.exports = { pageVerbs, readScript, parseScript, playable, seedOf, dayOf, playOnPage, keyOf,
                   buttonCentre, pagePoint, settled, pageOnly };
