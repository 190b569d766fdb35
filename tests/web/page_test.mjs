// Opens the built page in the installed headless Chromium and checks it
// against the native headless program.
//
//   node page_test.mjs CASE --site DIR --roomwalk BIN --work DIR
//
// CASE is one of: walk, played, bad-input, picture, uncapped. Prints "skipped: ..." and
// exits 0 only when no browser is installed.
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readFileSync, writeFileSync, copyFileSync, mkdtempSync } from 'node:fs';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
// The site's data files, which the native runs read too: the shade table
// that the native program built among them.
const DataFiles = ['MYWALLS.DAT', 'GAMEPAL.DAT', 'SHADES.DAT'];
const BrowserPaths = ['/usr/bin/chromium-headless-shell', '/usr/lib/chromium/chromium-headless-shell'];

function options() {
  const [testCase, ...rest] = process.argv.slice(2);
  const named = {};
  for (let i = 0; i < rest.length; i += 2) named[rest[i].replace(/^--/, '')] = rest[i + 1];
  for (const need of ['site', 'roomwalk', 'work']) {
    if (!named[need]) throw new Error(`page_test.mjs: --${need} is missing`);
    named[need] = resolve(named[need]);
  }
  return { testCase, ...named };
}

function fail(message) {
  console.error('FAILED: ' + message);
  process.exit(1);
}

// A static server of its own on a free port, bound to the loopback address,
// stopped however the test ends (a failure ends it with process.exit).
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    process.on('exit', () => server.kill());
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve({ server, base: `http://127.0.0.1:${port[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the file server ended (${code}): ${seen}`)));
  });
}

async function openBrowser() {
  const path = BrowserPaths.find((p) => existsSync(p));
  if (!path) {
    console.log('skipped: no chromium-headless-shell installed (scripts/setup.sh installs it)');
    process.exit(0);
  }
  const { default: puppeteer } = await import('puppeteer-core');
  const args = ['--disable-gpu', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: path, headless: true, args });
  process.on('exit', () => browser.process()?.kill('SIGKILL'));
  return browser;
}

// Drops a file on the page as a person would drag it there.
async function dropFile(page, name, text) {
  await page.evaluate((fileName, content) => {
    const data = new DataTransfer();
    data.items.add(new File([content], fileName));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  }, name, text);
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.setViewport({ width: 960, height: 760 });
  await page.goto(url);
  return { page, problems };
}

async function runToEnd(page, problems) {
  try {
    await page.waitForFunction(() => window.roomwalkDone === true, { timeout: 60000, polling: 50 });
  } catch (error) {
    fail(`the run did not end: ${problems.join('; ') || error.message}`);
  }
  return page.evaluate(() => ({
    exitCode: window.roomwalkExitCode,
    console: window.roomwalkConsole,
    status: window.roomwalkStatus,
    frame: Array.from(window.roomwalkFrame),
    errors: document.getElementById('errors').textContent,
    report: document.getElementById('report').hidden === false,
  }));
}

// The native headless run of the same script on the same data files.
function nativeRun(o, script, frames, extra) {
  const dir = mkdtempSync(join(o.work, 'native-'));
  for (const name of DataFiles) copyFileSync(join(o.site, 'data', name), join(dir, name));
  cpSync(join(o.site, 'levels'), join(dir, 'levels'), { recursive: true });
  copyFileSync(script, join(dir, 'walk.script'));
  const run = spawnSync(o.roomwalk, ['--headless', '--script', 'walk.script', '--frames', String(frames),
    '--status', 'status.txt', '--dump', 'last', ...extra], { cwd: dir, encoding: 'latin1' });
  if (run.status !== 0) fail(`the native run failed (${run.status}): ${run.stderr}`);
  const lines = readFileSync(join(dir, 'status.txt'), 'latin1').split('\n');
  lines.pop();  // after the last line end
  const last = spawnSync('sh', ['-c', 'ls frame-*.raw'], { cwd: dir, encoding: 'utf8' }).stdout.trim();
  return { console: run.stdout, status: lines, frame: readFileSync(join(dir, last)) };
}

// What the native program says of a level file in the site's levels/.
function nativeLevelRun(o, name) {
  const dir = mkdtempSync(join(o.work, 'native-'));
  for (const file of DataFiles) copyFileSync(join(o.site, 'data', file), join(dir, file));
  mkdirSync(join(dir, 'levels'));
  copyFileSync(join(o.site, 'levels', `${name}.level`), join(dir, 'levels', `${name}.level`));
  const run = spawnSync(o.roomwalk, ['--headless', '--frames', '1', '--level', `levels/${name}.level`],
    { cwd: dir, encoding: 'utf8' });
  const line = run.stderr.trim().split('\n').pop();
  if (!/^levels\/.*\.level:\d+: /.test(line)) fail(`the native run says '${run.stderr}' of ${name}`);
  return { code: run.status, shows: line };
}

function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i) if (a[i] !== b[i]) return i;
  return -1;
}

// A recorded walk through the built-in level, compiled in and read from its
// file, each equal to the native run byte for byte.
async function walk(o, browser, base) {
  const frames = 400;
  mkdirSync(join(o.site, 'test'), { recursive: true });
  copyFileSync(join(here, 'walk.script'), join(o.site, 'test', 'walk.script'));
  const runs = [
    { query: '', args: [] },
    { query: '&level=builtin', args: ['--level', 'levels/builtin.level'] },
  ];
  for (const { query, args } of runs) {
    const native = nativeRun(o, join(here, 'walk.script'), frames, args);
    const url = `${base}?script=test/walk.script&frames=${frames}${query}`;
    const { page, problems } = await openPage(browser, url);
    const web = await runToEnd(page, problems);
    const what = `the walk${query}`;
    if (web.exitCode !== 0) fail(`${what}: exit code ${web.exitCode}: ${web.errors}`);
    if (web.console !== native.console) fail(`${what}: console differs:\n${web.console}\n-- native --\n${native.console}`);
    if (web.status.length !== native.status.length) {
      fail(`${what}: ${web.status.length} status lines, native ${native.status.length}`);
    }
    const line = firstDifference(web.status, native.status);
    if (line >= 0) fail(`${what}: status line of pass ${line + 1} differs:\n${web.status[line]}\n${native.status[line]}`);
    if (new Set(native.status.map((l) => l.split(/\s+/)[0])).size < 2) fail('the walk stays in one room');
    const pixel = firstDifference(web.frame, Array.from(native.frame));
    if (pixel >= 0) fail(`${what}: last frame differs first at pixel ${pixel % 320},${Math.floor(pixel / 320)}`);
    await page.close();
  }
  console.log(`walk: ${frames} passes, with and without the level file, equal the native runs`);
}

async function played(o, browser, base) {
  const { page, problems } = await openPage(browser, base);
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  const before = await page.evaluate(() => window.roomwalkStatusLine());
  await page.focus('#picture');
  await page.keyboard.down('ArrowUp');
  await new Promise((done) => setTimeout(done, 700));
  await page.keyboard.up('ArrowUp');
  const after = await page.evaluate(() => window.roomwalkStatusLine());
  const position = (line) => (/X:\S+ Y:\S+/.exec(line) || [''])[0];
  if (position(before) === position(after)) fail(`the viewer did not move: '${before}' then '${after}'`);
  // The save button gives the picture as a 320x200 PNG file.
  const downloads = mkdtempSync(join(o.work, 'downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#save');
  const saved = join(downloads, 'roomwalk-0001.png');
  for (let tries = 0; tries < 100 && !existsSync(saved); ++tries) await new Promise((done) => setTimeout(done, 50));
  if (!existsSync(saved)) fail('the save button saved no roomwalk-0001.png');
  const png = readFileSync(saved);
  if (png.toString('latin1', 1, 4) !== 'PNG' || png.readUInt32BE(16) !== 320 || png.readUInt32BE(20) !== 200) {
    fail('the saved picture is not a 320x200 PNG');
  }

  // The fullscreen button fills the screen with the picture, which keeps the keys.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'stage' && document.activeElement.id === 'picture',
    { timeout: 30000 });
  await page.evaluate(() => document.exitFullscreen());

  // A click takes the pointer; the first Esc only frees it, the second quits.
  // The mouse goes to the picture first, so that the way there is over before
  // the pointer is held and only the motion below counts. The browser holds
  // the pointer before the page hears of it, and motion in between is not
  // counted, so the test waits for the page's pointerlockchange event.
  const box = await (await page.$('#picture')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.evaluate(() => {
    window.pointerHeld = false;
    document.addEventListener('pointerlockchange', () => { window.pointerHeld = document.pointerLockElement !== null; });
  });
  await page.click('#picture');
  await page.waitForFunction(() => window.pointerHeld, { timeout: 30000 });
  // Motion of the held pointer turns the view: to the left, Angle grows.
  const angle = (line) => Number((/A:(-?\d+)/.exec(line) || [])[1]);
  const angleBefore = angle(await page.evaluate(() => window.roomwalkStatusLine()));
  await page.evaluate(() => document.dispatchEvent(new MouseEvent('mousemove', { movementX: -40, bubbles: true })));
  await page.waitForFunction((a) => Number(/A:(-?\d+)/.exec(window.roomwalkStatusLine())[1]) !== a,
    { timeout: 30000 }, angleBefore);
  const angleAfter = angle(await page.evaluate(() => window.roomwalkStatusLine()));
  // As the window counts: 40 pixels are 20 counts, a turn of 10 units, shown
  // as 10 x 180 / 256 = 7.
  if (angleBefore !== 0 || angleAfter !== 7) fail(`40 pixels to the left turned the view from A:${angleBefore} to A:${angleAfter}, not from A:0 to A:7`);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.pointerLockElement === null, { timeout: 30000 });
  const passBefore = await page.evaluate(() => window.roomwalkStatusLine());
  await page.waitForFunction((line) => window.roomwalkStatusLine() !== line, { timeout: 30000 }, passBefore);
  if (await page.evaluate(() => window.roomwalkDone)) fail('the Esc that freed the pointer ended the run');
  await page.keyboard.press('Escape');
  const end = await runToEnd(page, problems);
  if (end.exitCode !== 0 || !end.report) fail(`Esc did not end the run with its report (${end.exitCode})`);
  if (!/Frames drawn = \d+/.test(end.console)) fail(`no exit report: ${end.console}`);
  // The report's button starts the run again.
  await page.click('#again');
  await page.waitForFunction(() => window.roomwalkDone === false && window.roomwalkStatusLine().startsWith('Room:5 '),
    { timeout: 30000 });
  await page.keyboard.press('Escape');
  await runToEnd(page, problems);
  // A level file dropped on the page runs that level.
  await dropFile(page, 'builtin.level', readFileSync(join(o.site, 'levels', 'builtin.level'), 'utf8'));
  await page.waitForFunction(() => window.roomwalkDone === false && window.roomwalkStatusLine().startsWith('Room:5 '),
    { timeout: 30000 });
  // The level menu opens the page on the level chosen, titled as the window is.
  await page.select('#level', 'octagon-court');
  // The new page is asked before its script has run, too: a question that
  // throws there stalls the wait until its timeout.
  await page.waitForFunction(() => location.search === '?level=octagon-court' &&
    typeof window.roomwalkStatusLine === 'function' && window.roomwalkStatusLine() !== '', { timeout: 30000 });
  const title = await page.title();
  if (title !== 'roomwalk - Octagon Court') fail(`the level's page is titled '${title}'`);

  if (problems.length) fail(problems.join('; '));
  console.log(`played: Up moved the viewer from '${position(before)}' to '${position(after)}'; the held pointer turned the view (A:${angleBefore} to A:${angleAfter}); Esc freed the pointer, a second Esc ended the run`);
}

// Bad input shows its one line on the page and ends with the headless
// program's exit code; nothing runs.
async function badInput(o, browser, base) {
  mkdirSync(join(o.site, 'test'), { recursive: true });
  writeFileSync(join(o.site, 'test', 'bad.script'), '# a walk\n1 press 72\n2 wobble 3\n');
  const levels = ['broken', 'missing-texture'].map((name) => {
    copyFileSync(join(here, `${name}.level`), join(o.site, 'levels', `${name}-test.level`));
    return { query: `?level=${name}-test`, ...nativeLevelRun(o, `${name}-test`) };
  });
  const cases = [
    ...levels,
    { query: '?level=no-such-level', code: 1, shows: 'levels/no-such-level.level' },
    { query: '?level=../data/GAMEPAL', code: 2, shows: 'a level name is letters, digits, - and _' },
    { query: '?frames=0', code: 2, shows: 'the parameter frames needs a whole number of passes from 1' },
    { query: '?ticks-per-pass=-2', code: 2, shows: "the parameter ticks-per-pass needs a whole number of ticks from 0 (got '-2')" },
    { query: '?script=test/bad.script', code: 2, shows: 'scripts/bad.script: line 3' },
    { query: '?script=test/missing.script', code: 2, shows: 'scripts/missing.script' },
  ];
  for (const c of cases) {
    const { page, problems } = await openPage(browser, base + c.query);
    const end = await runToEnd(page, problems);
    if (!end.errors.includes(c.shows)) fail(`${c.query}: the page shows '${end.errors}', not '${c.shows}'`);
    if (end.exitCode !== c.code) fail(`${c.query}: exit code ${end.exitCode}, not ${c.code}`);
    if (end.status.length !== 0) fail(`${c.query}: ${end.status.length} passes ran`);
    await page.close();
  }
  // A broken file dropped on a played run: the same line, naming the file.
  const { page, problems } = await openPage(browser, base);
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  await dropFile(page, 'broken.level', readFileSync(join(here, 'broken.level'), 'utf8'));
  const dropped = await runToEnd(page, problems);
  const expected = levels[0].shows.replace('levels/broken-test.level', 'dropped/broken.level');
  if (!dropped.errors.includes(expected)) fail(`a dropped file shows '${dropped.errors}', not '${expected}'`);
  console.log(`bad-input: ${cases.length} bad inputs and a dropped file each show their line`);
}

async function picture(o, browser, base) {
  const { page } = await openPage(browser, base);
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  await new Promise((done) => setTimeout(done, 500));
  const file = join(o.work, 'page.png');
  await page.screenshot({ path: file });
  const firstFrame = await page.evaluate(() => window.roomwalkFirstFrameMs);
  console.log(`picture: screenshot in ${file}; first frame ${Math.round(firstFrame)} ms after load`);
}

// Uncapped from the address: while the viewer walks, the animation frames
// draw the view between passes; the control turns that off again.
async function uncapped(o, browser, base) {
  const { page, problems } = await openPage(browser, base + '?uncapped=1');
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  if (!(await page.evaluate(() => document.getElementById('uncapped').checked))) fail('?uncapped=1 left the control off');
  const before = await page.evaluate(() => window.roomwalkStatusLine());
  await page.focus('#picture');
  await page.keyboard.down('ArrowUp');
  await page.waitForFunction((line) => window.roomwalkFramesBetween >= 20 && window.roomwalkStatusLine() !== line,
    { timeout: 30000 }, before);
  await page.keyboard.up('ArrowUp');
  const file = join(o.work, 'uncapped.png');
  await page.screenshot({ path: file });
  await page.click('#uncapped');
  const drawn = await page.evaluate(() => window.roomwalkFramesBetween);
  // Two passes later (the spinner turns every pass) no more were drawn.
  for (let i = 0; i < 2; ++i) {
    const line = await page.evaluate(() => window.roomwalkStatusLine());
    await page.waitForFunction((l) => window.roomwalkStatusLine() !== l, { timeout: 30000 }, line);
  }
  const after = await page.evaluate(() => window.roomwalkFramesBetween);
  if (after !== drawn) fail(`with the control off ${after - drawn} more frames were drawn between passes`);
  if (problems.length) fail(problems.join('; '));
  console.log(`uncapped: ${drawn} frames drawn between passes while walking, none once turned off; screenshot in ${file}`);
}

const cases = { walk, played, 'bad-input': badInput, picture, uncapped };

const o = options();
if (!cases[o.testCase]) fail(`unknown case '${o.testCase}'`);
mkdirSync(o.work, { recursive: true });
// A copy of the site of its own, to which the case adds its files.
const site = mkdtempSync(join(o.work, 'site-'));
cpSync(o.site, site, { recursive: true });
o.site = site;
const browser = await openBrowser();
const { server, base } = await serve(o.site);
try {
  await cases[o.testCase](o, browser, base);
} finally {
  await browser.close();
  server.kill();
}
