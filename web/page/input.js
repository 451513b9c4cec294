// The player's keys, touches and pads, turned into the window's events; and
// the game-over box, which holds the keyboard while it is up.

// The keys the game knows, by the browser's keyCode, as the game's table
// has them (baked into knownKeys with the title screen): the game's code,
// and whether the page keeps the key from the browser. Any other key
// reaches the game as code 0. Known before the module runs, so that a key
// pressed on the title screen is kept from the browser as the game would.
const keys = new Map();
const unknownKey = { code: 0, own: false };
const codeNamed = new Map();
const keyOf = (event) => keys.get(event.keyCode) || unknownKey;
// For tools: each key as a replay script and the browser name it.
window.zanvikKeys = [];
for (const [keyCode, code, own, word, name] of knownKeys) {
  keys.set(keyCode, { code, own });
  codeNamed.set(name, code);
  window.zanvikKeys.push({ word, name, keyCode, code });
}
// A key event for the game: its code and modifiers as the device gave
// them; the game's window decides what they do.
const keyEvent = (down, code, event, repeat) =>
  [down ? 1 : 0, code, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0,
   repeat ? 1 : 0];
const noModifiers = { shiftKey: false, ctrlKey: false, altKey: false };

dialog.addEventListener('close', () => { boxUp = false; });
// A click beside the box leaves the keyboard with the box, as a desktop's
// modal box keeps it.
const ok = document.getElementById('box-ok');
document.addEventListener('focusin', (event) => {
  if (boxUp && event.target !== ok) ok.focus();
}, true);

window.addEventListener('keydown', (event) => {
  // The box is modal: Tab leaves its OK with the focus, as a desktop's does.
  if (boxUp && event.key === 'Tab') event.preventDefault();
  if (boxUp) return;
  if (replayKey(event, true)) return;
  const key = keyOf(event);
  if (key.own) event.preventDefault();
  deliver('zanvik_key', ...keyEvent(true, key.code, event, event.repeat));
}, true);
window.addEventListener('keyup', (event) => {
  if (boxUp) return;
  if (replayKey(event, false)) return;
  const key = keyOf(event);
  if (key.own) event.preventDefault();
  deliver('zanvik_key', ...keyEvent(false, key.code, event, false));
}, true);

// On a touch screen a finger held on the left half of the game holds ←,
// and one on the right half holds →: each finger is a key of its own,
// pressed when it lands and released when it lifts. A finger on a button
// is a tap on the button. No touch on the game scrolls, zooms, selects or
// opens a menu (the game's style forbids the rest).
const fingers = new Map();
game.addEventListener('touchstart', (event) => {
  if (event.target.closest('button')) return;
  event.preventDefault();
  const area = game.getBoundingClientRect();
  for (const touch of event.changedTouches) {
    const side = touch.clientX < area.left + area.width / 2 ? 'ArrowLeft' : 'ArrowRight';
    const code = codeNamed.get(side);
    if (code === undefined) continue;
    fingers.set(touch.identifier, code);
    deliver('zanvik_key', ...keyEvent(true, code, noModifiers, false));
  }
}, { passive: false });
function lift(event) {
  for (const touch of event.changedTouches) {
    if (!fingers.has(touch.identifier)) continue;
    event.preventDefault();
    deliver('zanvik_key', ...keyEvent(false, fingers.get(touch.identifier), noModifiers, false));
    fingers.delete(touch.identifier);
  }
}
game.addEventListener('touchend', lift, { passive: false });
game.addEventListener('touchcancel', lift, { passive: false });
game.addEventListener('contextmenu', (event) => event.preventDefault());

// Pads in the standard layout are read once a frame while one is
// connected, and not at all otherwise: the browser tells only of a pad
// that comes or goes, never of a button. A pad there before the page
// loaded is read once the browser tells of it, at the player's first press.
// They are read while the box is up too, by the module's own functions:
// ccall, called while the tick sleeps in the box, takes the call for one
// that went to sleep, and the tick would never end.
const pads = new Set();
let padFrame = 0;
function readPads() {
  padFrame = pads.size && requestAnimationFrame(readPads);
  if (!padFrame || !module) return;
  const all = navigator.getGamepads();
  for (const index of pads) {
    const pad = all[index];
    if (!pad) continue;
    const held = (button) => (pad.buttons[button] && pad.buttons[button].pressed ? 1 : 0);
    module._zanvik_pad(index, held(14), held(15), held(0), held(1), held(9), pad.axes[0] || 0);
  }
}
window.addEventListener('gamepadconnected', ({ gamepad }) => {
  if (gamepad.mapping !== 'standard') return;
  pads.add(gamepad.index);
  if (!padFrame) readPads();
});
// A pad pulled out holds nothing: the game lets go of all it held.
window.addEventListener('gamepaddisconnected', ({ gamepad }) => {
  if (pads.delete(gamepad.index) && module) module._zanvik_pad(gamepad.index, 0, 0, 0, 0, 0, 0);
});

// A click on the road, beside the buttons, leaves the focus where it is,
// as a click on a desktop window's own surface does.
element.addEventListener('mousedown', (event) => event.preventDefault());
