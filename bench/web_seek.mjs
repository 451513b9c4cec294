// What a seek costs on the page: a long run's link opened with the timer
// held back (?manual), and its bar put on the run's last tick, which plays
// the run again from its START with nothing drawn and then draws the frame.
// Also what opening the link costs: the run played to its end unseen, so
// that its line can say its score holds, before it starts.
//
// Usage: node bench/web_seek.mjs SITE_DIR CODE [ROUNDS]
//
// The code is a run's (zanvik-long-run makes a long one). Each round opens
// the page in a fresh browser context with the CPU throttled 4× through a
// DevTools session (Emulation.setCPUThrottlingRate) and times, with
// performance.now() in the page, the bar's input event (the seek, drawn
// once) and the page's call into the module that opens the link (the check
// and the START). Prints one line a round: the run's ticks, the seek's ms,
// the opening's ms.
import path from 'node:path';
import { createRequire } from 'node:module';
import { timeCalls } from './module_calls.mjs';

process.env.ZANVIK_WEB_DIR = path.resolve(process.argv[2] || 'build-web');
const code = process.argv[3];
const rounds = Number(process.argv[4] || 5);
const { launchBrowser, startServer } = createRequire(import.meta.url)('../tests/web/support.js');
if (!code) throw new Error('usage: node bench/web_seek.mjs SITE_DIR CODE [ROUNDS]');

const server = await startServer();
const chromium = await launchBrowser();
try {
  for (let round = 0; round < rounds; ++round) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    page.on('pageerror', (error) => console.error(String(error)));
    // The opening's time is that of the module's zanvik_watch.
    await page.evaluateOnNewDocument(timeCalls, 'zanvik_watch');
    await page.goto(`${server.url}?manual#run=${code}`);
    await page.evaluate(() => window.zanvikReady);
    await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 60000 });
    const row = await page.evaluate(() => {
      const bar = document.getElementById('replay-bar');
      bar.value = bar.max;
      const start = performance.now();
      bar.dispatchEvent(new Event('input'));
      const seek = performance.now() - start;
      return { ticks: Number(bar.max) + 1, at: document.getElementById('replay-tick').textContent,
               seek, open: window.zanvikTimes.took.at(-1) ?? null };
    });
    if (row.at !== `${row.ticks - 1} / ${row.ticks}`) throw new Error(`the seek left the run at ${row.at}`);
    console.log(`${row.ticks} ${row.seek.toFixed(1)} ${row.open.toFixed(1)}`);
    await context.close();
  }
} finally {
  await chromium.close();
  await server.close();
}
