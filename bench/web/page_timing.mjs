// Times the built page in headless Chromium: the first frame after navigation
// start over a number of loads (median), the animation frames a second of a
// played page, capped and uncapped, and a test run's passes against the
// native program's (given NATIVE, the roomwalk binary).
//
//   node bench/web/page_timing.mjs SITE[?PARAMETERS][,SITE...] [LOADS] [QUERY] [NATIVE]
//
// Given several sites (say, a build before a change and one after), each
// figure is taken of one site after the other, round by round, so that a
// busy machine slows them alike; the medians are printed site by site. A
// site may carry parameters that every page of it gets (the same site
// twice, say, once with ?display=2d).
// It uses the browser tests' puppeteer-core (npm ci --prefix tests/web).
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';

import { openBrowser, serve } from '../../tests/web/browser.mjs';

const [sitesArg, loadsArg = '10', playedQuery = '?detail=4&widescreen=1&uncapped=1', native] = process.argv.slice(2);
if (!sitesArg) {
  console.error('usage: node page_timing.mjs SITE[,SITE...] [LOADS] [QUERY] [NATIVE]');
  process.exit(2);
}
const sites = sitesArg.split(',').map((site) => {
  const [dir, parameters = ''] = site.split('?');
  return { dir: resolve(dir), parameters: new URLSearchParams(parameters) };
});
// A page of a site: its address with the query asked for and the site's own parameters.
const address = (base, parameters, query = '') => {
  const all = new URLSearchParams(query.replace(/^[?&]/, ''));
  for (const [name, value] of parameters) all.set(name, value);
  const search = all.toString();
  return base + (search ? '?' + search : '');
};
const loads = Number(loadsArg);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The milliseconds of a native run of count passes on a screen of w x h, on
// one thread as the page draws, with the fastest pixel loops this CPU runs
// or with the portable ones (path 'portable'), which the page's are.
const nativeRun = (data, count, [w, h], path = '') => {
  const start = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--data', data, '--frames', String(count), '--render', `${w}x${h}`,
    '--threads', '1'], { stdio: 'ignore', env: { ...process.env, ROOMWALK_PIXEL_PATH: path } });
  return Number(process.hrtime.bigint() - start) / 1e6;
};

const browser = await openBrowser();
const served = [];
try {
  for (const { dir, parameters } of sites) {
    const site = dir + (parameters.toString() ? '?' + parameters : '');
    served.push({ site, dir, parameters, ...(await serve(dir)) });
  }

  // Each load in a fresh page with the cache off, as a first visit.
  const firsts = served.map(() => []);
  for (let i = 0; i < loads; ++i) {
    for (const [k, { base, parameters }] of served.entries()) {
      const page = await browser.newPage();
      await page.setCacheEnabled(false);
      await page.setViewport({ width: 1280, height: 760 });
      await page.goto(address(base, parameters));
      await page.waitForFunction(() => window.roomwalkFirstFrameMs !== undefined, { timeout: 30000, polling: 10 });
      firsts[k].push(await page.evaluate(() => window.roomwalkFirstFrameMs));
      await page.close();
    }
  }
  for (const [k, { site }] of served.entries()) {
    console.log(`${site}: first frame: median ${median(firsts[k]).toFixed(1)} ms over ${loads} loads ` +
      `(${firsts[k].map((v) => v.toFixed(0)).join(' ')})`);
  }

  // A played page walking forward: its animation frames and the frames
  // it drew between passes, over two seconds, and the time that showing a
  // picture took the page (its own timing of its calls to show one; a GPU's
  // work beyond them is not in it).
  for (const { site, base, parameters } of served) {
    for (const query of ['', playedQuery]) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 760 });
      await page.goto(address(base, parameters, query));
      await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
      await page.focus('#picture');
      await page.keyboard.down('ArrowUp');
      const counts = await page.evaluate(() => new Promise((done) => {
        let frames = 0;
        const between = window.roomwalkFramesBetween || 0;
        const pictures = window.roomwalkPictureCount || 0, pictureMs = window.roomwalkPictureMs;
        const start = performance.now();
        const count = () => {
          ++frames;
          if (performance.now() - start < 2000) requestAnimationFrame(count);
          else {
            done({ frames, between: (window.roomwalkFramesBetween || 0) - between, ms: performance.now() - start,
              pictures: (window.roomwalkPictureCount || 0) - pictures, pictureMs: window.roomwalkPictureMs - pictureMs,
              display: window.roomwalkDisplay || '2d' });
          }
        };
        requestAnimationFrame(count);
      }));
      await page.keyboard.up('ArrowUp');
      const perSecond = (n) => (n * 1000 / counts.ms).toFixed(1);
      const shown = counts.pictures ? `, ${(counts.pictureMs * 1000 / counts.pictures).toFixed(0)} us a picture shown ` +
        `(${counts.display})` : '';
      console.log(`${site}: played page '${query || '(classic)'}': ${perSecond(counts.frames)} animation frames a ` +
        `second, ${perSecond(counts.between)} of them drawn between passes${shown}`);
      await page.close();
    }
  }

  // A test run's passes in the page: the engine's time a pass (the page's
  // own timing of its calls into the module), and the pictures' time in the
  // run; beside the native program's pass on the same screen, which is its
  // run of passes + 1 less its run of one.
  const passes = 1000;
  for (const [name, query] of [['classic', ''], ['detail 4 widescreen', '&detail=4&widescreen=1']]) {
    const figures = served.map(() => ({ page: [], picture: [], native: [], portable: [] }));
    for (let round = 0; round < 5; ++round) {
      for (const [k, { dir, base, parameters }] of served.entries()) {
        const tab = await browser.newPage();
        await tab.setViewport({ width: 1280, height: 760 });
        await tab.goto(address(base, parameters, `frames=${passes}${query}`));
        await tab.waitForFunction(() => window.roomwalkDone === true, { timeout: 120000, polling: 50 });
        const t = await tab.evaluate(() => ({ ms: window.roomwalkPassMs, count: window.roomwalkPassCount,
          picture: window.roomwalkPictureMs,
          size: [document.getElementById('picture').width, document.getElementById('picture').height] }));
        await tab.close();
        figures[k].page.push(t.ms / t.count);
        figures[k].picture.push(t.picture);
        if (native) {
          const data = resolve(dir, 'textures/classic');
          const pass = (path) => (nativeRun(data, passes + 1, t.size, path) - nativeRun(data, 1, t.size, path)) / passes;
          figures[k].native.push(pass(''));
          figures[k].portable.push(pass('portable'));
        }
      }
    }
    for (const [k, { site }] of served.entries()) {
      const f = figures[k];
      const line = `${site}: test run, ${name}: page ${(median(f.page) * 1000).toFixed(1)} us a pass, ` +
        `${median(f.picture).toFixed(1)} ms of pictures in the run`;
      console.log(native ? `${line}; native ${(median(f.native) * 1000).toFixed(1)} us a pass, ` +
        `page/native ${(median(f.page) / median(f.native)).toFixed(2)}; native portable loops ` +
        `${(median(f.portable) * 1000).toFixed(1)} us, page/that ${(median(f.page) / median(f.portable)).toFixed(2)}` : line);
    }
  }
} finally {
  await browser.close();
  for (const { server } of served) server.kill();
}
