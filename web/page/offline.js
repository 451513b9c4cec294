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
