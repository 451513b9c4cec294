// The game's place and scale on the screen, and the places of what lies
// over it and below it.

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
  hint.hidden = (roomY - top - height) / ratio < 3 * hintHeight || !runLine.hidden;
  touchHint.hidden = !touchScreen;
  // Below the game; above it where only there is room; below all the same
  // (the page scrolls) where there is none.
  const roomBelow = (roomY - top - height) / ratio;
  runLine.style.top = roomBelow < runHeight && top / ratio >= runHeight
    ? (top / ratio - runHeight) + 'px' : (top + height) / ratio + 2 + 'px';
  placePanel(left / ratio, top / ratio, width / ratio, height / ratio);
}

// The panel's meaning goes beside the game where it has room, or else below
// all that is below the game where it fits, or else beside it all the same
// where a few words fit on a line; below it, where nothing else will do, the
// page scrolls to it. The game's place in CSS pixels.
function placePanel(left, top, width, height) {
  panel.hidden = !panelOpen || !panel.textContent;
  if (panel.hidden) return;
  const margin = 12;
  const room = document.documentElement.clientWidth - left - width - 2 * margin;
  if (room < 180) {
    let below = top + height;
    for (const line of [hint, runLine])
      if (!line.hidden && line.offsetTop >= below) below = line.offsetTop + line.offsetHeight;
    Object.assign(panel.style, { left: '', top: below + margin / 2 + 'px', width: '', textAlign: '' });
    if (room < 80 || panel.offsetTop + panel.offsetHeight <= document.documentElement.clientHeight) return;
  }
  Object.assign(panel.style, { left: left + width + margin + 'px', top: top + 'px', width: room + 'px',
                               textAlign: 'left' });
}

// The box sits over the middle of the game, as the desktop's box opens
// over the middle of its window.
function placeBox() {
  const area = game.getBoundingClientRect();
  dialog.style.left = area.left + area.width / 2 + 'px';
  dialog.style.top = area.top + area.height / 2 + 'px';
}

window.addEventListener('resize', fit);
// A new ratio (the browser's zoom, the window moved to another screen)
// does not always come with a resize; its media query tells.
let ratioQuery = null;
(function followRatio() {
  ratioQuery = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
  ratioQuery.addEventListener('change', () => { fit(); followRatio(); }, { once: true });
})();
