// The page around the game: it scales the window's client area to the
// screen, turns the browser's keys, touches, pads and clicks into the window's
// events, runs the window's timer while the page is seen, shows the
// game-over box, offers a link to the game just played and plays the run
// of a link's #run=CODE, plays today's course from #today, and offers the
// developer hooks of the query string (seed=N, trace, manual, scale=N,
// today=YYYY-MM-DD).
//
// Its script is these files, joined in one function by the build in the
// order web/CMakeLists.txt lists them (pack-script.mjs): one script, so that
// the page plays from disk as from a server. This first part holds what the
// others share: the query string, the page's elements and the state of the
// game around the module.

// The query string is read as numbers or flags only, and a value that is
// not one is taken as not given: the game plays all the same.
const query = new URLSearchParams(location.search);
const manual = query.has('manual');
const traced = query.has('trace');
const wholeNumber = (text, largest) =>
  /^[0-9]{1,16}$/.test(text || '') && Number(text) <= largest ? Number(text) : null;
const seed = wholeNumber(query.get('seed'), Number.MAX_SAFE_INTEGER);
// No screen needs the game larger than this; larger would only scroll.
const largestScale = 16;
const askedScale = wholeNumber(query.get('scale'), largestScale);

const game = document.getElementById('game');
// The game draws into the canvas's own offscreen surface where the browser
// has one: its frames then go to the screen without the page's rendering
// steps (style, layout, paint) running every tick.
const element = game.querySelector('canvas');
const canvas = typeof OffscreenCanvasRenderingContext2D !== 'undefined' &&
               element.transferControlToOffscreen ? element.transferControlToOffscreen() : element;
const context = canvas.getContext('2d');
const dialog = document.getElementById('box');
// Shown below the game where there is room: the link to today's course, and
// to a touch screen's player how to steer.
const hint = document.getElementById('hint');
const touchHint = document.getElementById('touch-hint');
const hintHeight = 16;
const touchScreen = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
// The run's line takes the hint's place while it shows.
const runLine = document.getElementById('run');
const runHeight = 24;
const replayLine = document.getElementById('replay');
const note = document.getElementById('run-note');
const share = document.getElementById('share');
const runLink = document.getElementById('run-link');
const shareButton = document.getElementById('share-button');
const shareSaid = document.getElementById('share-said');
// For a reader of English, what the game's how-to-play panel says, while it
// is open: while the form's back button, which closes it, shows.
const panel = document.getElementById('panel');
let panelButton = -1;
let panelOpen = false;

let module = null;
let scale = 1;
// The game-over box is up: keys go to it, clicks reach nothing else.
let boxUp = false;
// A tick is still running: it waits in the box, or is just leaving it.
let tickWaiting = false;
// What the player did while a tick was leaving the box, in order.
const afterTick = [];
// Whether an action must wait for the tick under way: it is then kept, and
// done once that tick has ended.
function heldForTick(action) {
  if (tickWaiting) afterTick.push(action);
  return tickWaiting;
}
// What the player did before the module was ready, in order: the title
// screen shows and takes keys and clicks from the start.
const beforeModule = [];
// A game ended in the box: once its tick is over, the page offers its run.
let gameEnded = false;
// A run played back: its link, and how the viewer watches it. The
// window's input refuses the player's keys and clicks meanwhile. Its
// ticks in all, and the tick at which the player took its wheel, if so.
const replay = { on: false, link: '', paused: false, speed: 1, ticks: 0, takenAt: null };
// T took the wheel and is still held: none of it reaches the game.
let wheelKeyHeld = false;
const replayBar = document.getElementById('replay-bar');
const replayTick = document.getElementById('replay-tick');
// A link opened while a tick was still running, played once it is over.
let pendingLink = null;
const buttons = new Map();
// The module's frame as the canvas takes it, made again if its memory moves.
let frame = null;

if (traced) window.zanvikTrace = [];
let shown;
window.zanvikReady = new Promise((resolve) => { shown = resolve; });
