// The runs: the link to the game just played, a link's run watched, and the
// replay's own buttons and keys.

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

// The result of a race against a run's ghost, told as the game's last tick
// ends, before gameOver.
let raceResult = null;

// After a game the player played, its link: this page's address with the
// run's code. Followed, it plays the run here; shared, anywhere. A raced
// game's link races it back.
function gameOver() {
  if (replay.on) {
    finishReplay();
    return;
  }
  const code = module.ccall('zanvik_last_run', 'string', [], []);
  const raced = raceResult;
  raceResult = null;
  // What was said of a link before is old news; a run taken over is told
  // with its link, and a race with its result.
  if (replay.takenAt !== null) say(said('driven', replay.takenAt));
  else note.hidden = true;
  replay.takenAt = null;
  share.hidden = !code;
  if (code) {
    runLink.href = addressToSend() + (raced ? '#race=' : '#run=') + code;
    shareButton.textContent = said(sharesAsTouch() ? 'share' : 'copy');
    shareSaid.textContent = '';
  }
  if (raced) say(raced);
  showRunLine();
}

// This page's address as a link sends it: without its fragment, and without
// a lang= that chose the page's language, for whoever opens the link reads
// it in their own.
function addressToSend() {
  const [address, search] = location.href.split('#')[0].split('?');
  const kept = (search || '').split('&').filter((part) => part && !part.startsWith('lang='));
  return kept.length ? `${address}?${kept.join('&')}` : address;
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
    shareSaid.textContent = said('copied');
  } catch (error) {
    shareSaid.textContent = said('cannotCopy');
  }
});

// A link's moment, after its code: "&t=N" opens the run paused at tick N.
// The tick as a number, null for none, or the text that is no tick.
function momentOf(link) {
  const at = link.indexOf('&');
  if (at < 0) return { code: link, tick: null };
  const t = new URLSearchParams(link.slice(at + 1)).get('t');
  const code = link.slice(0, at);
  if (t === null) return { code, tick: null };
  return /^[0-9]{1,10}$/.test(t) ? { code, tick: Number(t) } : { code, tick: null, bad: t };
}

// A link's run: the code, never as markup; a code that cannot be played
// says why on the run's line, and the game plays on as ever. Before it
// plays it is played to its end unseen, so the line says at once that its
// score holds, or why it cannot be played.
function watch(link) {
  pendingLink = null;
  if (!module) return;
  if (boxUp || tickWaiting) {
    pendingLink = link;
    return;
  }
  const { code, tick, bad } = momentOf(link);
  if (bad !== undefined) {
    say(said('badMoment', bad.slice(0, 40)));
    return;
  }
  // No code is longer than this; the game names a longer one too long.
  const why = told(module.ccall('zanvik_watch', 'string', ['string'], [code.slice(0, 70000)]));
  if (why) {
    // A code that cannot be read leaves a replay under way playing; one
    // that the window could not start has abandoned it.
    if (replay.on && !module.ccall('zanvik_watching', 'number', [], [])) finishReplay();
    say(why);
    return;
  }
  replay.link = code;
  if (tick === null) return;
  const refused = told(module.ccall('zanvik_seek', 'string', ['number'], [tick]));
  if (refused) {
    module.ccall('zanvik_watch_end', null, [], []);
    finishReplay();
    say(said('linkRefused', refused));
    return;
  }
  pauseReplay(true);
  showTick();
}

// Where the run is, on its line: tick n of its N, as a bar.
function showTick() {
  const tick = module.ccall('zanvik_watched_tick', 'number', [], []);
  replayBar.value = String(tick);
  replayTick.textContent = said('tickOf', tick, replay.ticks);
}

// The run played again from its START to the tick, with nothing drawn
// until it is there.
function seek(tick) {
  if (!replay.on || boxUp || heldForTick(() => seek(tick))) return;
  const why = told(module.ccall('zanvik_seek', 'string', ['number'], [tick]));
  if (why) say(why);
  showTick();
}

// The viewer takes the wheel at the tick shown: the same game goes on,
// the player's to steer at the game's pace, and its address plays no run.
function takeWheel() {
  if (!replay.on || boxUp || heldForTick(takeWheel)) return;
  const tick = module.ccall('zanvik_take_over', 'number', [], []);
  if (tick < 0) return;
  finishReplay();
  replay.takenAt = tick;
  say(said('driving', tick));
}

// A link's run raced: the next game has its course and its ghost. Why it
// cannot be, or that START races it, goes on the run's line, as text.
function race(link) {
  if (!module) return;
  if (boxUp || tickWaiting) {
    afterTick.push(() => race(link));
    return;
  }
  if (replay.on) endReplay();
  const why = told(module.ccall('zanvik_race', 'string', ['string'], [link.slice(0, 70000)]));
  say(why || said('raceArmed'));
}

// The run's fragment as its link wrote it: a messenger may have escaped it.
function linkOfAddress() {
  const hash = location.hash;
  if (!hash.startsWith('#run=') && !hash.startsWith('#race=')) return null;
  try {
    return decodeURIComponent(hash);
  } catch (error) {
    return hash;
  }
}

function followAddress() {
  const link = linkOfAddress();
  if (link === null) return;
  if (link.startsWith('#race=')) race(link);
  else watch(link);
}

function pauseReplay(paused) {
  replay.paused = paused;
  document.getElementById('replay-pause').textContent = said(paused ? 'resume' : 'pause');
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
  if (!replay.on || boxUp || heldForTick(endReplay)) return;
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
  if (!replay.on || boxUp || heldForTick(restartReplay)) return;
  pauseReplay(false);
  watch(replay.link);
}

// Space, Escape and T are the replay's own keys while it plays, and while
// it is paused , and . step a tick back and on. The T that took the wheel
// is the page's until it is let go.
const wheelKey = (event) => event.code === 'KeyT' && !event.ctrlKey && !event.altKey &&
                            !event.metaKey && !event.shiftKey;
function replayKey(event, down) {
  if (wheelKeyHeld && event.code === 'KeyT') {
    wheelKeyHeld = down;
    event.preventDefault();
    return true;
  }
  if (!replay.on) return false;
  const step = replay.paused && (event.key === ',' || event.key === '.');
  if (event.key !== ' ' && event.key !== 'Escape' && !wheelKey(event) && !step) return false;
  event.preventDefault();
  if (!down || event.repeat && !step) return true;
  if (event.key === ' ') pauseReplay(!replay.paused);
  else if (event.key === 'Escape') endReplay();
  else if (event.key === ',') seek(Math.max(0, Number(replayBar.value) - 1));
  else if (event.key === '.') deliverTick();
  else {
    wheelKeyHeld = true;
    takeWheel();
  }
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
document.getElementById('replay-wheel').addEventListener('click', takeWheel);
// Dragged or tapped, the bar seeks; a tap on it is no tap on the line.
replayBar.addEventListener('input', () => seek(Number(replayBar.value)));
replayBar.addEventListener('click', (event) => event.stopPropagation());
// A tap on the line beside its buttons ends the replay too.
replayLine.addEventListener('click', (event) => {
  if (!event.target.closest('button')) endReplay();
});
window.addEventListener('hashchange', followAddress);
