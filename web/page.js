// The page around the game: it scales the window's client area to the
// browser, turns the browser's keys and clicks into the window's events,
// runs the window's timer, shows the game-over box as a dialog, and offers
// the developer hooks of the query string (seed=N, trace, manual, scale=N).
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const manual = query.has('manual');
  const traced = query.has('trace');
  const seed = query.get('seed');
  const fixedScale = parseInt(query.get('scale'), 10);

  const game = document.getElementById('game');
  // The game draws into the canvas's own offscreen surface where the browser
  // has one: its frames then go to the screen without the page's rendering
  // steps (style, layout, paint) running every tick.
  const element = game.querySelector('canvas');
  const canvas = typeof OffscreenCanvasRenderingContext2D !== 'undefined' &&
                 element.transferControlToOffscreen ? element.transferControlToOffscreen() : element;
  const context = canvas.getContext('2d');
  const dialog = document.getElementById('box');

  let module = null;
  let scale = 1;
  // The game-over box is up: keys go to it, clicks reach nothing else.
  let boxUp = false;
  // A tick is still running: it waits in the box, or is just leaving it.
  let tickWaiting = false;
  // What the player did while a tick was leaving the box, in order.
  const afterTick = [];
  const buttons = new Map();
  // The module's frame as the canvas takes it, made again if its memory moves.
  let frame = null;

  if (traced) window.zanvikTrace = [];
  let shown;
  window.zanvikReady = new Promise((resolve) => { shown = resolve; });

  // The keys the game knows, by the browser's keyCode, as the game tells
  // them: the game's code, and whether the page keeps the key from the
  // browser. Any other key reaches the game as code 0.
  const keys = new Map();
  const unknownKey = { code: 0, own: false };
  const keyOf = (event) => keys.get(event.keyCode) || unknownKey;
  // For tools: each key as a replay script and the browser name it.
  window.zanvikKeys = [];
  function shiftState(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
  }

  // One event for the game; none reaches it while the box is up, and those
  // that come while a tick is leaving the box follow once it has ended.
  function deliver(name, ...args) {
    if (!module || boxUp) return;
    const run = () => module.ccall(name, null, args.map(() => 'number'), args);
    if (tickWaiting) afterTick.push(run);
    else run();
  }

  // One event of the window's timer. Resolves once the tick has run, or as
  // soon as it opens the box; a tick is dropped while another waits.
  function deliverTick() {
    if (!module || boxUp || tickWaiting) return Promise.resolve(false);
    tickWaiting = true;
    const finished = module.ccall('zanvik_timer', 'number', [], [], { async: true }).then((ran) => {
      tickWaiting = false;
      delete game.dataset.busy;
      while (afterTick.length && !boxUp && !tickWaiting) afterTick.shift()();
      return ran !== 0;
    });
    // Tools see on the game element that a tick still waits in the box.
    if (boxUp) game.dataset.busy = '';
    return boxUp ? Promise.resolve(true) : finished;
  }

  // The window's timer at its period. A late event does not bring the ones
  // it missed: after a hidden tab the game goes on at its pace.
  const timer = {
    period: 0,
    handle: null,
    due: 0,
    run(period) {
      if (period === this.period) return;
      this.period = period;
      clearTimeout(this.handle);
      this.handle = null;
      if (period && !manual) {
        this.due = performance.now() + period;
        this.arm();
      }
    },
    arm() {
      this.handle = setTimeout(() => this.fire(), Math.max(0, this.due - performance.now()));
    },
    fire() {
      this.handle = null;
      const period = this.period;
      deliverTick();
      if (!this.period || this.handle !== null || this.period !== period) return;
      const now = performance.now();
      this.due += period;
      if (this.due < now - period) this.due = now + period;
      this.arm();
    },
  };

  function placeButton(entry) {
    const { element, x, y, width, height } = entry;
    element.style.left = x * scale + 'px';
    element.style.top = y * scale + 'px';
    element.style.width = width * scale + 'px';
    element.style.height = height * scale + 'px';
    element.style.fontSize = 12 * scale + 'px';
  }

  function fit() {
    scale = fixedScale >= 1 ? fixedScale
      : Math.max(1, Math.floor(Math.min(innerWidth / canvas.width, innerHeight / canvas.height)));
    game.style.width = canvas.width * scale + 'px';
    game.style.height = canvas.height * scale + 'px';
    buttons.forEach(placeButton);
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
    makeButton(index, name, caption, isDefault, tabStop) {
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
    },
    focusButton(index) {
      buttons.get(index).element.focus();
    },
    knowKey(keyCode, code, own, word, name) {
      keys.set(keyCode, { code, own });
      window.zanvikKeys.push({ word, name, keyCode, code });
    },
    runTimer(period) {
      timer.run(period);
    },
    openBox(prompt, title) {
      boxUp = true;
      document.getElementById('box-title').textContent = title;
      document.getElementById('box-prompt').textContent = prompt;
      dialog.showModal();
    },
    boxIsOpen() {
      return boxUp;
    },
    trace(line) {
      if (window.zanvikTrace) window.zanvikTrace.push(line);
    },
  };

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
    if (boxUp || !module) return;
    const key = keyOf(event);
    if (key.own) event.preventDefault();
    deliver('zanvik_key', 1, key.code, shiftState(event));
  }, true);
  window.addEventListener('keyup', (event) => {
    if (boxUp || !module) return;
    deliver('zanvik_key', 0, keyOf(event).code, shiftState(event));
  }, true);
  window.addEventListener('resize', fit);
  // A click on the road, beside the buttons, leaves the focus where it is,
  // as a click on a desktop window's own surface does.
  element.addEventListener('mousedown', (event) => event.preventDefault());

  window.zanvikTick = async function (count) {
    await window.zanvikReady;
    for (let i = 0; i < count; ++i) await deliverTick();
  };

  fit();
  createZanvik({ page }).then((loaded) => {
    module = loaded;
    module.ccall('zanvik_start', null, ['number', 'number', 'number'],
                 [seed !== null ? 1 : 0, Number(seed) || 0, traced ? 1 : 0]);
    requestAnimationFrame(() => shown());
  });
})();
