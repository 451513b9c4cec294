// The bridge to the module: the events handed to the game, what the game's
// runtime calls on the page, and the start of both: the title screen first,
// as the game's window shows it, then the module, which takes it over.

// One event for the game; none reaches it while the box is up, and those
// that come while a tick is leaving the box follow once it has ended, or
// before the module is ready once it is.
function deliver(name, ...args) {
  if (!module) {
    beforeModule.push([name, args]);
    return;
  }
  if (boxUp) return;
  const run = () => module.ccall(name, null, args.map(() => 'number'), args);
  if (!heldForTick(run)) run();
}

// One event of the window's timer. Resolves once the tick has run, or as
// soon as it opens the box; a tick is dropped while another waits.
function deliverTick() {
  if (!module || boxUp || tickWaiting) return Promise.resolve(false);
  tickWaiting = true;
  const finished = module.ccall('zanvik_timer', 'number', [], [], { async: true }).then((ran) => {
    tickWaiting = false;
    delete game.dataset.busy;
    if (replay.on) showTick();
    if (gameEnded) {
      gameEnded = false;
      gameOver();
    }
    if (pendingLink !== null) watch(pendingLink);
    while (afterTick.length && !boxUp && !tickWaiting) afterTick.shift()();
    return ran !== 0;
  });
  // Tools see on the game element that a tick still waits in the box.
  if (boxUp) game.dataset.busy = '';
  return boxUp ? Promise.resolve(true) : finished;
}

// What the game's runtime calls on the page.
const page = {
  // Puts one changed area of the frame on the canvas. The frame is a view
  // of the module's own memory, not a copy: the pixels go to the canvas
  // straight from where the compositor drew them, and only the area's.
  draw(rgba, width, height, x, y, areaWidth, areaHeight) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      fit();
    }
    if (!frame || frame.data.buffer !== rgba.buffer || frame.data.byteOffset !== rgba.byteOffset ||
        frame.width !== width || frame.height !== height) {
      frame = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                            width, height);
    }
    context.putImageData(frame, 0, 0, x, y, areaWidth, areaHeight);
  },
  // A button the title screen made already is the window's own.
  makeButton(index, name, caption, isDefault, tabStop) {
    if (buttons.has(index)) return;
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = caption;
    element.dataset.control = name;
    element.hidden = true;
    element.tabIndex = tabStop ? 0 : -1;
    // Only a tab stop takes the focus, also when it is clicked.
    if (!tabStop) element.addEventListener('mousedown', (event) => event.preventDefault());
    element.addEventListener('click', () => deliver('zanvik_click', index));
    game.appendChild(element);
    buttons.set(index, { element, x: 0, y: 0, width: 0, height: 0 });
  },
  // The button's place in client-area pixels, whether it shows, and its
  // centre, where a tool's click at its name goes.
  placeButton(index, x, y, width, height, showing, centreX, centreY) {
    const entry = buttons.get(index);
    // Asked after every frame: touch the page only when a button moved or
    // came or went, so that a tick costs the page no style work.
    if (entry.x === x && entry.y === y && entry.width === width && entry.height === height &&
        entry.element.hidden === !showing) return;
    Object.assign(entry, { x, y, width, height });
    Object.assign(entry.element.dataset, { centreX, centreY });
    placeButton(entry);
    entry.element.hidden = !showing;
    if (index === panelButton) {
      panelOpen = showing;
      fit();
    }
  },
  focusButton(index) {
    // The focus moves; the page does not scroll to it. A button that has
    // it already keeps it without a new style and layout.
    const element = buttons.get(index).element;
    if (document.activeElement !== element) element.focus({ preventScroll: true });
  },
  runTimer(period) {
    timer.run(period);
  },
  openBox(prompt, title) {
    boxUp = true;
    gameEnded = true;
    document.getElementById('box-title').textContent = title;
    document.getElementById('box-prompt').textContent = prompt;
    placeBox();
    dialog.showModal();
  },
  boxIsOpen() {
    return boxUp;
  },
  trace(line) {
    if (window.zanvikTrace) window.zanvikTrace.push(line);
  },
  // What a pad pressed or let go, as the game reads the pad: the key goes
  // the keyboard's way, and in the box a pad's Enter is the box's OK, as
  // the keyboard's Enter is.
  padKey(down, code) {
    if (!boxUp) deliver('zanvik_key', ...keyEvent(down, code, noModifiers, false));
    else if (down && code === codeNamed.get('Enter')) ok.click();
  },
  padBack() {
    deliver('zanvik_back');
  },
  // The run was played to its end unseen before it starts: its score holds.
  replayStarted(score) {
    replay.on = true;
    replay.takenAt = null;
    replay.ticks = module.ccall('zanvik_watched_ticks', 'number', [], []);
    replayBar.max = String(replay.ticks - 1);
    showTick();
    document.getElementById('replay-what').textContent = said('replaying', score);
    replayLine.hidden = false;
    share.hidden = true;
    say('');
  },
  // The run reached its end: a mismatch means this game is not the one
  // that made it.
  replayEnded(mismatch) {
    if (mismatch) say(told(mismatch));
  },
  // A raced game is over: who lasted longer, which gameOver then says, and
  // how the ghost's run came out otherwise than recorded, if it did.
  raceEnded(player, ghost, mismatch) {
    raceResult = said('raced', player, ghost, told(mismatch));
  },
  // The form's back button (a pad's B clicks it): while it shows, the
  // panel it closes is open.
  backButton(index) {
    panelButton = index;
  },
};

window.zanvikTick = async function (count) {
  await window.zanvikReady;
  for (let i = 0; i < count; ++i) await deliverTick();
};

// The title screen as the game's window first shows it, baked with the
// page: its frame, drawn by the game's own painter, behind the canvas
// (index.html), and its buttons, made and placed as the window makes and
// places them. The module then draws the same pixels and finds the same
// buttons, and nothing moves. The game is hidden until it is at its place;
// START takes the focus once the frame is painted, off the way to it.
function showTitle() {
  for (const made of title.buttons) page.makeButton(...made);
  for (const placed of title.places) page.placeButton(...placed);
  game.style.visibility = '';
  requestAnimationFrame(() => setTimeout(() => {
    if (document.activeElement === document.body) page.focusButton(title.focused);
    startModule();
  }));
}

// The module's script, fetched with the page (index.html preloads it), runs
// once the title screen is painted. The player's keys and clicks so far
// reach the game once it has started, in the order they came. The game's
// main returns and the page goes on: emscripten would end it by throwing
// its exit status back to itself (quit), which costs the start for nothing.
function startModule() {
  const script = document.createElement('script');
  script.src = 'zanvik.js';
  script.addEventListener('load', () => createZanvik({ page, quit() {} }).then((loaded) => {
    module = loaded;
    followToday();
    module.ccall('zanvik_start', null, ['number', 'number', 'number'],
                 [seed !== null ? 1 : 0, seed || 0, traced ? 1 : 0]);
    followAddress();
    for (const [name, args] of beforeModule.splice(0)) deliver(name, ...args);
    requestAnimationFrame(() => shown());
  }));
  document.body.appendChild(script);
}

showWords();
fit();
showTitle();
