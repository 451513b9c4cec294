// The page around the game: it scales the window's client area to the
// screen, turns the browser's keys, touches, pads and clicks into the window's
// events, runs the window's timer while the page is seen, shows the
// game-over box, offers a link to the game just played and plays the run
// of a link's #run=CODE, and offers the developer hooks of the query string
// (seed=N, trace, manual, scale=N).
'use strict';
(function () {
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
  // Shown below the game to a touch screen's player where there is room.
  const hint = document.getElementById('hint');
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

  let module = null;
  let scale = 1;
  // The game-over box is up: keys go to it, clicks reach nothing else.
  let boxUp = false;
  // A tick is still running: it waits in the box, or is just leaving it.
  let tickWaiting = false;
  // What the player did while a tick was leaving the box, in order.
  const afterTick = [];
  // A game ended in the box: once its tick is over, the page offers its run.
  let gameEnded = false;
  // A run played back: its link, and how the viewer watches it. The
  // window's input refuses the player's keys and clicks meanwhile.
  const replay = { on: false, link: '', paused: false, speed: 1 };
  // A link opened while a tick was still running, played once it is over.
  let pendingLink = null;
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
  const codeNamed = new Map();
  const keyOf = (event) => keys.get(event.keyCode) || unknownKey;
  // For tools: each key as a replay script and the browser name it.
  window.zanvikKeys = [];
  // A key event for the game: its code and modifiers as the device gave
  // them; the game's window decides what they do.
  const keyEvent = (down, code, event, repeat) =>
    [down ? 1 : 0, code, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0,
     repeat ? 1 : 0];
  const noModifiers = { shiftKey: false, ctrlKey: false, altKey: false };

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

  // The window's timer at its period, while the page is seen. A late event
  // does not bring the ones it missed, and a hidden page runs no tick at
  // all: the race waits, and goes on at its pace where it was once the
  // page is seen again. A replay paused holds it as a hidden page does, and
  // a replay watched faster divides its period.
  const timer = {
    period: 0,
    speed: 1,
    handle: null,
    due: 0,
    hidden: document.hidden,
    // What was left of the wait for the next tick when the page was hidden.
    left: 0,
    step() {
      return this.period / this.speed;
    },
    run(period) {
      if (period === this.period) return;
      this.period = period;
      this.stop();
      this.left = this.step();
      this.go();
    },
    pace(speed) {
      if (speed === this.speed) return;
      this.speed = speed;
      this.left = Math.min(this.left, this.step());
      if (this.handle === null) return;
      this.stop();
      this.go();
    },
    hide(hidden) {
      if (hidden === this.hidden) return;
      this.hidden = hidden;
      if (!hidden) {
        this.go();
      } else if (this.handle !== null) {
        this.left = Math.max(0, this.due - performance.now());
        this.stop();
      }
    },
    stop() {
      clearTimeout(this.handle);
      this.handle = null;
    },
    go() {
      if (!this.period || manual || this.hidden) return;
      this.due = performance.now() + this.left;
      this.arm();
    },
    arm() {
      this.handle = setTimeout(() => this.fire(), Math.max(0, this.due - performance.now()));
    },
    fire() {
      this.handle = null;
      const step = this.step();
      deliverTick();
      if (!this.period || this.handle !== null || this.step() !== step) return;
      const now = performance.now();
      this.due += step;
      if (this.due < now - step) this.due = now + step;
      this.arm();
    },
  };

  // A length of the client area in the page's CSS pixels: `scale` device
  // pixels to the game's pixel.
  const css = (pixels) => pixels * scale / devicePixelRatio + 'px';

  function placeButton(entry) {
    const { element, x, y, width, height } = entry;
    element.style.left = css(x);
    element.style.top = css(y);
    element.style.width = css(width);
    element.style.height = css(height);
  }

  // The game's pixel is a whole number of the screen's own pixels, so that
  // every one of them is the same square at any devicePixelRatio: the
  // largest that shows the whole game, or the size asked for. Where even
  // one device pixel is too large for the window, the page scrolls.
  function fit() {
    const ratio = devicePixelRatio;
    // The layout viewport: a phone's pinch zoom leaves it as it is.
    const roomX = document.documentElement.clientWidth * ratio;
    const roomY = document.documentElement.clientHeight * ratio;
    scale = askedScale ? Math.max(1, Math.round(askedScale * ratio))
      : Math.max(1, Math.floor(Math.min(roomX / canvas.width, roomY / canvas.height) + 1e-9));
    const width = canvas.width * scale;
    const height = canvas.height * scale;
    // Centred on a device pixel, or at the corner when it overflows.
    const place = (room, size) => Math.max(0, Math.floor((room - size) / 2));
    const left = place(roomX, width);
    const top = place(roomY, height);
    game.style.left = left / ratio + 'px';
    game.style.top = top / ratio + 'px';
    game.style.width = css(canvas.width);
    game.style.height = css(canvas.height);
    // The buttons' and the box's letters grow with the game.
    game.style.fontSize = dialog.style.fontSize = css(12);
    buttons.forEach(placeButton);
    if (boxUp) placeBox();
    hint.style.top = (top + height) / ratio + hintHeight + 'px';
    hint.hidden = !touchScreen || (roomY - top - height) / ratio < 3 * hintHeight || !runLine.hidden;
    // Below the game; above it where only there is room; below all the same
    // (the page scrolls) where there is none.
    const roomBelow = (roomY - top - height) / ratio;
    runLine.style.top = roomBelow < runHeight && top / ratio >= runHeight
      ? (top / ratio - runHeight) + 'px' : (top + height) / ratio + 2 + 'px';
  }

  // The run's line shows what of it has anything to say.
  function showRunLine() {
    runLine.hidden = replayLine.hidden && note.hidden && share.hidden;
    fit();
  }

  function say(text) {
    note.textContent = text;
    note.hidden = !text;
    showRunLine();
  }

  // After a game the player played, its link: this page's address with the
  // run's code. Followed, it plays the run here; shared, anywhere.
  function gameOver() {
    if (replay.on) {
      finishReplay();
      return;
    }
    const code = module.ccall('zanvik_last_run', 'string', [], []);
    // What was said of a link before is old news.
    note.hidden = true;
    share.hidden = !code;
    if (code) {
      runLink.href = location.href.split('#')[0] + '#run=' + code;
      shareButton.textContent = sharesAsTouch() ? 'この走りを共有' : 'リンクをコピー';
      shareSaid.textContent = '';
    }
    showRunLine();
  }

  // A phone or a tablet shares through its own sheet; elsewhere the link is
  // copied.
  const sharesAsTouch = () => touchScreen && typeof navigator.share === 'function';

  shareButton.addEventListener('click', async () => {
    const url = runLink.href;
    if (sharesAsTouch()) {
      // The player may close the sheet: that is no fault.
      navigator.share({ title: document.title, url }).catch(() => {});
      return;
    }
    try {
      await navigator.clipboard.writeText(url);
      shareSaid.textContent = 'コピーしました';
    } catch (error) {
      shareSaid.textContent = 'コピーできません';
    }
  });

  // A link's run: the code, never as markup; a code that cannot be played
  // says why on the run's line, and the game plays on as ever.
  function watch(link) {
    pendingLink = null;
    if (!module) return;
    if (boxUp || tickWaiting) {
      pendingLink = link;
      return;
    }
    // No code is longer than this; the game names a longer one too long.
    const why = module.ccall('zanvik_watch', 'string', ['string'], [link.slice(0, 70000)]);
    if (why) {
      // A code that cannot be read leaves a replay under way playing; one
      // that the window could not start has abandoned it.
      if (replay.on && !module.ccall('zanvik_watching', 'number', [], [])) finishReplay();
      say(why);
    } else {
      replay.link = link;
    }
  }

  // The run's fragment as its link wrote it: a messenger may have escaped it.
  function linkOfAddress() {
    const hash = location.hash;
    if (!hash.startsWith('#run=')) return null;
    try {
      return decodeURIComponent(hash);
    } catch (error) {
      return hash;
    }
  }

  function followAddress() {
    const link = linkOfAddress();
    if (link !== null) watch(link);
  }

  function pauseReplay(paused) {
    replay.paused = paused;
    document.getElementById('replay-pause').textContent = paused ? '再開' : '一時停止';
    timer.hide(document.hidden || paused);
  }

  function paceReplay(speed) {
    replay.speed = speed;
    for (const button of replayLine.querySelectorAll('[data-speed]'))
      button.setAttribute('aria-pressed', String(Number(button.dataset.speed) === speed));
    timer.pace(speed);
  }

  // The viewer leaves the replay: the race is abandoned, and the window is
  // on its title screen, free to play.
  function endReplay() {
    if (!replay.on || boxUp) return;
    if (tickWaiting) {
      afterTick.push(endReplay);
      return;
    }
    module.ccall('zanvik_watch_end', null, [], []);
    finishReplay();
  }

  function finishReplay() {
    replay.on = false;
    pauseReplay(false);
    paceReplay(1);
    replayLine.hidden = true;
    // The link to the game the player played last is back.
    share.hidden = !runLink.hasAttribute('href');
    // The address no longer plays the run, and following its link again
    // plays it again.
    if (linkOfAddress() !== null) {
      try {
        history.replaceState(history.state, '', location.href.split('#')[0]);
      } catch (error) {
        // A page from disk may keep its address: the replay is over all the same.
      }
    }
    showRunLine();
  }

  function restartReplay() {
    if (!replay.on || boxUp) return;
    if (tickWaiting) {
      afterTick.push(restartReplay);
      return;
    }
    pauseReplay(false);
    watch(replay.link);
  }

  // Space and Escape are the replay's own keys while it plays.
  function replayKey(event, down) {
    if (event.key !== ' ' && event.key !== 'Escape') return false;
    event.preventDefault();
    if (!down || event.repeat) return true;
    if (event.key === ' ') pauseReplay(!replay.paused);
    else endReplay();
    return true;
  }

  // The replay's buttons take no focus from the game's.
  for (const button of runLine.querySelectorAll('button'))
    button.addEventListener('mousedown', (event) => event.preventDefault());
  document.getElementById('replay-pause').addEventListener('click', () => pauseReplay(!replay.paused));
  for (const button of replayLine.querySelectorAll('[data-speed]'))
    button.addEventListener('click', () => paceReplay(Number(button.dataset.speed)));
  document.getElementById('replay-restart').addEventListener('click', restartReplay);
  document.getElementById('replay-end').addEventListener('click', endReplay);
  // A tap on the line beside its buttons ends the replay too.
  replayLine.addEventListener('click', (event) => {
    if (!event.target.closest('button')) endReplay();
  });
  window.addEventListener('hashchange', followAddress);

  // The box sits over the middle of the game, as the desktop's box opens
  // over the middle of its window.
  function placeBox() {
    const area = game.getBoundingClientRect();
    dialog.style.left = area.left + area.width / 2 + 'px';
    dialog.style.top = area.top + area.height / 2 + 'px';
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
      // The focus moves; the page does not scroll to it.
      buttons.get(index).element.focus({ preventScroll: true });
    },
    knowKey(keyCode, code, own, word, name) {
      keys.set(keyCode, { code, own });
      codeNamed.set(name, code);
      window.zanvikKeys.push({ word, name, keyCode, code });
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
    replayStarted(score) {
      replay.on = true;
      document.getElementById('replay-what').textContent = `リプレイ: SCORE ${score}`;
      replayLine.hidden = false;
      share.hidden = true;
      say('');
    },
    // The run reached its end: a mismatch means this game is not the one
    // that made it.
    replayEnded(mismatch) {
      if (mismatch) say(mismatch);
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
    if (replay.on && replayKey(event, true)) return;
    const key = keyOf(event);
    if (key.own) event.preventDefault();
    deliver('zanvik_key', ...keyEvent(true, key.code, event, event.repeat));
  }, true);
  window.addEventListener('keyup', (event) => {
    if (boxUp || !module) return;
    if (replay.on && replayKey(event, false)) return;
    const key = keyOf(event);
    if (key.own) event.preventDefault();
    deliver('zanvik_key', ...keyEvent(false, key.code, event, false));
  }, true);
  window.addEventListener('resize', fit);
  // A new ratio (the browser's zoom, the window moved to another screen)
  // does not always come with a resize; its media query tells.
  let ratioQuery = null;
  (function followRatio() {
    ratioQuery = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
    ratioQuery.addEventListener('change', () => { fit(); followRatio(); }, { once: true });
  })();
  document.addEventListener('visibilitychange', () => timer.hide(document.hidden || replay.paused));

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

  window.zanvikTick = async function (count) {
    await window.zanvikReady;
    for (let i = 0; i < count; ++i) await deliverTick();
  };

  fit();
  createZanvik({ page }).then((loaded) => {
    module = loaded;
    module.ccall('zanvik_start', null, ['number', 'number', 'number'],
                 [seed !== null ? 1 : 0, seed || 0, traced ? 1 : 0]);
    followAddress();
    requestAnimationFrame(() => shown());
  });
})();

// Served from the web, the page is an app that the browser can install, and
// its worker keeps its files so that it plays on with no network after one
// visit. Opened from disk it is neither: there the browser fetches nothing,
// and a manifest asked for would only be refused. The worker is asked for
// once the game shows, so that it never holds up the first frame; the game
// plays on without it.
if ((location.protocol === 'https:' || location.protocol === 'http:') && 'serviceWorker' in navigator) {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  window.zanvikReady.then(() => navigator.serviceWorker.register('worker.js')).catch(() => {});
}
