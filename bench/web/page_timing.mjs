// Times the built page in headless Chromium: the first frame after navigation
// start over a number of loads (median), and the animation frames a second of
// a played page, capped and uncapped.
//
//   node bench/web/page_timing.mjs SITE [LOADS] [QUERY]
//
// It uses the browser tests' puppeteer-core (npm ci --prefix tests/web).
// Prints one line per figure.
import { resolve } from 'node:path';

import { openBrowser, serve } from '../../tests/web/browser.mjs';

const [siteArg, loadsArg = '10', playedQuery = '?detail=4&widescreen=1&uncapped=1'] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node page_timing.mjs SITE [LOADS] [QUERY]');
  process.exit(2);
}
const site = resolve(siteArg);
const loads = Number(loadsArg);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const browser = await openBrowser();
const { server, base } = await serve(site);
try {
  // Each load in a fresh page with the cache off, as a first visit.
  const firsts = [];
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 1280, height: 760 });
    await page.goto(base);
    await page.waitForFunction(() => window.roomwalkFirstFrameMs !== undefined, { timeout: 30000, polling: 10 });
    firsts.push(await page.evaluate(() => window.roomwalkFirstFrameMs));
    await page.close();
  }
  console.log(`first frame: median ${median(firsts).toFixed(1)} ms over ${loads} loads (${firsts.map((v) => v.toFixed(0)).join(' ')})`);

  // A played page walking forward: its animation frames and the frames
  // it drew between passes, over two seconds.
  for (const query of ['', playedQuery]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 760 });
    await page.goto(base + query);
    await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
    await page.focus('#picture');
    await page.keyboard.down('ArrowUp');
    const counts = await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const between = window.roomwalkFramesBetween || 0;
      const start = performance.now();
      const count = () => {
        ++frames;
        if (performance.now() - start < 2000) requestAnimationFrame(count);
        else done({ frames, between: (window.roomwalkFramesBetween || 0) - between, ms: performance.now() - start });
      };
      requestAnimationFrame(count);
    }));
    await page.keyboard.up('ArrowUp');
    const perSecond = (n) => (n * 1000 / counts.ms).toFixed(1);
    console.log(`played page '${query || '(classic)'}': ${perSecond(counts.frames)} animation frames a second, ` +
      `${perSecond(counts.between)} of them drawn between passes`);
    await page.close();
  }
} finally {
  await browser.close();
  server.kill();
}
