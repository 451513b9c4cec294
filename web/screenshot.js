// Takes the README's picture of the page: the built page in Debian's
// chromium, headless, a few seconds into a race. From the top of the tree,
// after `make web` and `npm ci`:  node web/screenshot.js docs/web.png
'use strict';
const support = require('../tests/web/support.js');

async function main(file) {
  const server = await support.startServer();
  const chromium = await support.launchBrowser();
  try {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 760, height: 620 });
    await page.goto(`${server.url}?seed=11&manual`);
    await page.evaluate(() => window.zanvikReady);
    await page.keyboard.press('Enter');
    await page.keyboard.down('ArrowRight');
    await page.evaluate(() => window.zanvikTick(6));
    await page.keyboard.up('ArrowRight');
    await page.evaluate(() => window.zanvikTick(45));
    await page.screenshot({ path: file });
  } finally {
    await chromium.close();
    await server.close();
  }
}

main(process.argv[2] || 'docs/web.png').catch((error) => {
  console.error(error);
  process.exit(1);
});
