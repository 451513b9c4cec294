// Today's course: followed, the address's #today (the link below the game
// goes there) has every reset from then on play the course of the day in
// UTC, the same for every player that day, for as long as the page stays
// open. Its games are ordinary runs, kept and sent as any other.

// For tests, today=YYYY-MM-DD names the day in place of the browser's clock.
const dayForTests = /^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(query.get('today') || '')
  ? query.get('today') : '';
const todayLink = document.getElementById('today');
let onToday = false;

// Before the window loads, its first reset is the day's already; later, a
// game under way goes on and the one after it is the day's.
function followToday() {
  if (location.hash !== '#today' || onToday || !module || heldForTick(followToday)) return;
  onToday = true;
  module.ccall('zanvik_today', null, ['string'], [dayForTests]);
  todayLink.setAttribute('aria-current', 'true');
}

window.addEventListener('hashchange', followToday);
