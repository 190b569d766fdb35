// Opens the built page in the installed headless Chromium and checks it
// against the native headless program.
//
//   node page_test.mjs CASE --site DIR --roomwalk BIN --work DIR
//
// CASE is one of: display, sounds, walk, map, played, bad-input, deep, failures, shared, touch, uncapped, picture, orientation. Prints "skipped: ..." and
// exits 0 only when no browser is installed.
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { cpSync, existsSync, mkdirSync, readFileSync, writeFileSync, copyFileSync, mkdtempSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { fail, runCase } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// The site's data files, which the native runs read too: the shade table
// that the native program built among them.
const DataFiles = ['MYWALLS.DAT', 'GAMEPAL.DAT', 'SHADES.DAT'];
const SoundFiles = ['footstep-1.wav', 'footstep-2.wav', 'footstep-3.wav', 'footstep-4.wav', 'landing.wav',
  'bump.wav', 'lift-start.wav', 'lift-hum.wav', 'lift-stop.wav', 'door-motor.wav', 'door-stop.wav', 'switch.wav'];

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
    frameSize: window.roomwalkFrameSize,
    audio: window.roomwalkAudio ? {
      length: window.roomwalkAudio.length,
      heard: window.roomwalkAudio.some((s) => s !== 0),
      base64: (() => {
        const bytes = new Uint8Array(window.roomwalkAudio.buffer, window.roomwalkAudio.byteOffset, window.roomwalkAudio.byteLength);
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        return btoa(text);
      })(),
    } : null,
    errors: document.getElementById('errors').textContent,
    report: document.getElementById('report').hidden === false,
  }));
}

// The native headless run of the same script on the same data files.
// In the texture set of the site named, given to the native run with --data.
function nativeRun(o, script, frames, extra, textures = 'classic') {
  const dir = mkdtempSync(join(o.work, 'native-'));
  for (const name of DataFiles) copyFileSync(join(o.site, 'textures', textures, name), join(dir, name));
  for (const name of SoundFiles) {
    const sound = join(o.site, 'textures', textures, name);
    if (existsSync(sound)) copyFileSync(sound, join(dir, name));
  }
  cpSync(join(o.site, 'levels'), join(dir, 'levels'), { recursive: true });
  copyFileSync(script, join(dir, 'walk.script'));
  const run = spawnSync(o.roomwalk, ['--headless', '--script', 'walk.script', '--frames', String(frames),
    '--status', 'status.txt', '--dump', 'last', '--data', '.', '--audio', 'audio.wav', ...extra], { cwd: dir, encoding: 'latin1' });
  if (run.status !== 0) fail(`the native run failed (${run.status}): ${run.stderr}`);
  const lines = readFileSync(join(dir, 'status.txt'), 'latin1').split('\n');
  lines.pop();  // after the last line end
  const last = spawnSync('sh', ['-c', 'ls frame-*.raw'], { cwd: dir, encoding: 'utf8' }).stdout.trim();
  return { console: run.stdout, status: lines, frame: readFileSync(join(dir, last)), audio: readFileSync(join(dir, 'audio.wav')).subarray(44) };
}

// What the native program says of a level file in the site's levels/.
function nativeLevelRun(o, name) {
  const dir = mkdtempSync(join(o.work, 'native-'));
  for (const file of DataFiles) copyFileSync(join(o.site, 'textures', 'classic', file), join(dir, file));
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
// file, through Octagon Court in the courtyard set, asked for or chosen by
// the level's own textures line, the keep's walk through its door, lift,
// light, sky and things in the keep set, and the kept walk of sidesteps and running,
// with and without the keys' acceleration: each equal to the native run with
// that set's files byte for byte.
async function walk(o, browser, base) {
  const frames = 400;
  mkdirSync(join(o.site, 'test'), { recursive: true });
  const sidesteps = join(here, '..', 'walks', 'sidesteps.walk');
  copyFileSync(join(here, 'walk.script'), join(o.site, 'test', 'walk.script'));
  copyFileSync(sidesteps, join(o.site, 'test', 'sidesteps.walk'));
  copyFileSync(join(here, '..', 'walks', 'keep.walk'), join(o.site, 'test', 'keep.walk'));
  const court = ['--level', 'levels/octagon-court.level'];
  const runs = [
    { script: 'walk.script', query: '', args: [] },
    { script: 'walk.script', query: '&level=builtin', args: ['--level', 'levels/builtin.level'] },
    { script: 'walk.script', query: '&level=octagon-court&textures=courtyard', args: court, textures: 'courtyard' },
    { script: 'walk.script', query: '&level=octagon-court', args: court, textures: 'courtyard' },
    { script: 'walk.script', query: '&level=octagon-court&textures=classic', args: court, textures: 'classic' },
    { script: 'keep.walk', query: '&level=keep', args: ['--level', 'levels/keep.level'], textures: 'keep' },
    { script: 'sidesteps.walk', query: '', args: [] },
    { script: 'sidesteps.walk', query: '&acceleration=0', args: ['--no-acceleration'] },
    { script: 'walk.script', query: '&sound=0', args: [] },
    { script: 'walk.script', query: '&detail=2', args: ['--detail', '2'], size: [640, 400] },
  ];
  for (const { script, query, args, textures, size = [320, 200] } of runs) {
    const native = nativeRun(o, join(o.site, 'test', script), frames, args, textures);
    const url = `${base}?script=test/${script}&frames=${frames}${query}`;
    const { page, problems } = await openPage(browser, url);
    const web = await runToEnd(page, problems);
    const what = `${script}${query}`;
    if (web.exitCode !== 0) fail(`${what}: exit code ${web.exitCode}: ${web.errors}`);
    if (String(web.frameSize) !== String(size)) fail(`${what}: roomwalkFrameSize is ${web.frameSize}, not ${size}`);
    if (web.console !== native.console) fail(`${what}: console differs:\n${web.console}\n-- native --\n${native.console}`);
    if (web.status.length !== native.status.length) {
      fail(`${what}: ${web.status.length} status lines, native ${native.status.length}`);
    }
    const line = firstDifference(web.status, native.status);
    if (line >= 0) fail(`${what}: status line of pass ${line + 1} differs:\n${web.status[line]}\n${native.status[line]}`);
    if (new Set(native.status.map((l) => l.split(/\s+/)[0])).size < 2) fail(`${what}: the walk stays in one room`);
    const pixel = firstDifference(web.frame, Array.from(native.frame));
    if (pixel >= 0) fail(`${what}: last frame differs first at pixel ${pixel % size[0]},${Math.floor(pixel / size[0])}`);
    if (!web.audio) fail(`${what}: the page gave no roomwalkAudio`);
    if (web.audio.length !== frames * 2520) fail(`${what}: ${web.audio.length} samples of sound, not ${frames * 2520}`);
    if (!web.audio.heard) fail(`${what}: the run is silent`);
    const sample = firstDifference(Buffer.from(web.audio.base64, 'base64'), native.audio);
    if (sample >= 0) fail(`${what}: the sound differs from the native --audio first in pass ${Math.floor(sample / 5040) + 1}`);
    await page.close();
  }
  const [accelerating, atOnce] = runs.filter(({ script }) => script === 'sidesteps.walk').map(({ script, args }) => nativeRun(o, join(o.site, 'test', script), frames, args));
  if (accelerating.status.join('\n') === atOnce.status.join('\n')) fail('the walk is the same with and without acceleration');
  console.log(`walk: ${frames} passes of ${runs.length} runs (the level file, both texture sets, sidesteps, no acceleration, muted) equal the native runs, their sound too`);
}

// The map that Tab shows, in a test run: status lines and the last frame,
// the map's, equal the native run's.
async function map(o, browser, base) {
  const frames = 100;
  mkdirSync(join(o.site, 'test'), { recursive: true });
  copyFileSync(join(here, 'map.script'), join(o.site, 'test', 'map.script'));
  const native = nativeRun(o, join(here, 'map.script'), frames, []);
  const { page, problems } = await openPage(browser, `${base}?script=test/map.script&frames=${frames}`);
  const web = await runToEnd(page, problems);
  if (web.exitCode !== 0) fail(`the map: exit code ${web.exitCode}: ${web.errors}`);
  if (web.status.length !== frames) fail(`the map: ${web.status.length} status lines, not ${frames}`);
  const line = firstDifference(web.status, native.status);
  if (line >= 0) fail(`the map: status line of pass ${line + 1} differs:\n${web.status[line]}\n${native.status[line]}`);
  const pixel = firstDifference(web.frame, Array.from(native.frame));
  if (pixel >= 0) fail(`the map: last frame differs first at pixel ${pixel % 320},${Math.floor(pixel / 320)}`);
  // The view's colours are many; the map's a handful.
  const colours = new Set(web.frame.filter((_, i) => i % 320 >= 15 && i % 320 <= 305 && i / 320 >= 15 && i / 320 < 156));
  if (colours.size > 4) fail(`the last frame's view window holds ${colours.size} colours: not the map`);
  console.log(`map: ${frames} passes with the map shown, turned and zoomed equal the native run`);
}

// The colour of the picture's pixel at the view's centre, as shown (through
// WebGL2 or on a 2D canvas).
function centrePixel(page) {
  return page.evaluate(() => Array.from(window.roomwalkShownPixels(160, 85, 1, 1)));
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
  // The first key started the sound: the passes go to Web Audio from then on.
  await page.waitForFunction(() => window.roomwalkSoundScheduled > 10, { timeout: 30000 })
    .catch(() => fail('after a key, no pass\'s sound went to Web Audio'));
  // The header's switch stops them.
  await page.click('#sound');
  const stopped = await page.evaluate(() => window.roomwalkSoundScheduled);
  await new Promise((done) => setTimeout(done, 300));
  if (await page.evaluate(() => window.roomwalkSoundScheduled) !== stopped) fail('the sound played on with its switch off');
  await page.click('#sound');
  await page.focus('#picture');
  // Tab is the picture's: it shows the map (the yellow arrow at the centre)
  // and leaves the focus where it is; Tab again gives the view back.
  const arrow = (p) => p[0] > 200 && p[1] > 150 && p[2] < 120;
  if (arrow(await centrePixel(page))) fail('the view shows the arrow\'s colour at its centre before Tab');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => {
    const p = window.roomwalkShownPixels(160, 85, 1, 1);
    return p[0] > 200 && p[1] > 150 && p[2] < 120;
  }, { timeout: 30000 });
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== 'picture') fail(`Tab moved the focus to '${focused}'`);
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => {
    const p = window.roomwalkShownPixels(160, 85, 1, 1);
    return !(p[0] > 200 && p[1] > 150 && p[2] < 120);
  }, { timeout: 30000 });
  // Unticked, the box makes the keys go at their top speed at once: walking
  // back the way it came, each step is 16 units, where accelerating steps
  // would be 1, 2, 3, ...: the walk seen first has gone a multiple of 16.
  const y = (line) => Number((/Y:(-?\d+)/.exec(line) || [])[1]);
  await page.click('#accelerate');
  await page.keyboard.down('ArrowDown');
  await page.waitForFunction((from) => Number(/Y:(-?\d+)/.exec(window.roomwalkStatusLine())[1]) > from,
    { timeout: 30000, polling: 'raf' }, y(after));
  const stepped = y(await page.evaluate(() => window.roomwalkStatusLine())) - y(after);
  await page.keyboard.up('ArrowDown');
  if (stepped % 16 !== 0) fail(`without acceleration the walk back went ${stepped} units, not 16 a pass`);
  if (!(await page.evaluate(() => location.search)).includes('acceleration=0')) fail('the box is not in the address');
  // The save button gives the picture as a 320x200 PNG file.
  const downloads = mkdtempSync(join(o.work, 'downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#save');
  const saved = join(downloads, 'roomwalk-0001.png');
  for (let tries = 0; tries < 600 && !existsSync(saved); ++tries) await new Promise((done) => setTimeout(done, 50));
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
  // A fresh page: the module is compiled and the courtyard's shades built
  // again, which a machine busy with other builds takes its time over.
  await page.waitForFunction(() => location.search === '?level=octagon-court' && window.roomwalkStatusLine?.() !== '',
    { timeout: 90000 }).catch(async () => {
    const seen = await page.evaluate(() => ({ search: location.search, status: window.roomwalkStatusLine?.(),
      errors: document.getElementById('errors')?.textContent, done: window.roomwalkDone }));
    fail(`the level menu did not open Octagon Court: ${JSON.stringify(seen)} ${problems.join('; ')}`);
  });
  await page.waitForFunction(() => document.title !== 'roomwalk', { timeout: 30000 })
    .catch(() => fail('the level\'s page keeps the title \'roomwalk\''));
  const title = await page.title();
  if (title !== 'roomwalk - Octagon Court') fail(`the level's page is titled '${title}'`);

  if (problems.length) fail(problems.join('; '));
  console.log(`played: Up moved the viewer from '${position(before)}' to '${position(after)}', and without acceleration back ${stepped}; Tab showed the map and kept the focus; the held pointer turned the view (A:${angleBefore} to A:${angleAfter}); Esc freed the pointer, a second Esc ended the run`);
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
    { query: '?textures=nosuch', code: 2, shows: "roomwalk: this site has no texture set 'nosuch'" },
    { query: '?level=octagon-court&textures=../textures/classic', code: 2,
      shows: "a texture set's name is letters, digits, - and _ (got '../textures/classic')" },
    { query: '?frames=0', code: 2, shows: 'the parameter frames needs a whole number of passes from 1' },
    { query: '?ticks-per-pass=-2', code: 2, shows: "the parameter ticks-per-pass needs a whole number of ticks from 0 (got '-2')" },
    { query: '?script=test/bad.script', code: 2, shows: 'scripts/bad.script: line 3' },
    { query: '?script=test/missing.script', code: 2, shows: `${base}test/missing.script cannot be fetched: HTTP 404` },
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

// The deepest level a file can hold, a corridor of 85 rooms seen whole from
// its start: the page's stack holds the traversal, every room is drawn, and
// status lines and frame equal the native run's.
async function deep(o, browser, base) {
  const frames = 30;
  copyFileSync(join(here, '..', 'levels', 'corridor-85.level'), join(o.site, 'levels', 'corridor-85.level'));
  mkdirSync(join(o.site, 'test'), { recursive: true });
  const script = join(o.site, 'test', 'deep.script');
  writeFileSync(script, '# a few steps down the corridor\n2 press 72\n12 release 72\n');
  const native = nativeRun(o, script, frames, ['--level', 'levels/corridor-85.level']);
  const { page, problems } = await openPage(browser, `${base}?script=test/deep.script&frames=${frames}&level=corridor-85`);
  const web = await runToEnd(page, problems);
  if (web.exitCode !== 0) fail(`the corridor: exit code ${web.exitCode}: ${web.errors} ${problems.join('; ')}`);
  if (!native.status[0].includes(' P:85 ')) fail(`the native run draws '${native.status[0]}', not all 85 rooms`);
  if (web.status.length !== frames) fail(`the corridor: ${web.status.length} status lines, not ${frames}`);
  const line = firstDifference(web.status, native.status);
  if (line >= 0) fail(`the corridor: status line of pass ${line + 1} differs:\n${web.status[line]}\n${native.status[line]}`);
  const pixel = firstDifference(web.frame, Array.from(native.frame));
  if (pixel >= 0) fail(`the corridor: last frame differs first at pixel ${pixel % 320},${Math.floor(pixel / 320)}`);
  console.log(`deep: the corridor of 85 rooms, all drawn (${web.status[0].split(' - ')[0]}), equals the native run`);
}

// A server on another port, so of another origin: it answers without
// allowing the page to read the answer (CORS), or never answers at all.
function otherOrigin() {
  return new Promise((resolve) => {
    const server = createServer((request, response) => {
      if (request.url === '/never') return;  // the request stays open
      response.end('1 press 72\n');
    });
    server.listen(0, '127.0.0.1', () => {
      process.on('exit', () => server.close());
      resolve({ server, base: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

// Each failure to get a file ends the test run with its exit code and a line
// naming the address and the answer; a file dropped on a played page that is
// no level leaves the run going.
async function failures(o, browser, base) {
  mkdirSync(join(o.site, 'test'), { recursive: true });
  // Larger than the page's memory at the start; the native program reads
  // scripts of up to 16 MiB.
  const big = join(o.site, 'test', 'big.script');
  writeFileSync(big, '# a script of many comments\n'.repeat(80000) + readFileSync(join(here, 'walk.script'), 'utf8'));
  const native = nativeRun(o, big, 60, []);
  const web = await (async () => {
    const { page, problems } = await openPage(browser, `${base}?script=test/big.script&frames=60`);
    const end = await runToEnd(page, problems);
    await page.close();
    return end;
  })();
  if (web.exitCode !== 0) fail(`a script of 2 MiB: exit code ${web.exitCode}: ${web.errors}`);
  if (firstDifference(web.status, native.status) >= 0) fail('a script of 2 MiB: the status lines differ from the native run');

  const other = await otherOrigin();
  const cases = [
    { query: '?script=test/missing.script', code: 2, shows: `roomwalk: ${base}test/missing.script cannot be fetched: HTTP 404 File not found` },
    { query: '?level=no-such-level', code: 1, shows: `roomwalk: ${base}levels/no-such-level.level cannot be fetched: HTTP 404` },
    { query: `?script=${other.base}walk.script`, code: 2, shows: `roomwalk: ${other.base}walk.script cannot be fetched: no answer that the page may read` },
    { query: `?script=${other.base}never&fetch-timeout=1`, code: 2, shows: `roomwalk: ${other.base}never cannot be fetched: no answer within 1 s` },
    { query: '?script=', code: 2, shows: "roomwalk: the parameter script needs a file (got '')" },
    { query: '?script=&frames=3', code: 2, shows: "roomwalk: the parameter script needs a file (got '')" },
  ];
  for (const c of cases) {
    const { page, problems } = await openPage(browser, base + c.query);
    const end = await runToEnd(page, problems);
    if (!end.errors.startsWith(c.shows)) fail(`${c.query}: the page shows '${end.errors}', not '${c.shows}'`);
    if (end.exitCode !== c.code) fail(`${c.query}: exit code ${end.exitCode}, not ${c.code}`);
    if (end.status.length !== 0) fail(`${c.query}: ${end.status.length} passes ran`);
    if (!end.report) fail(`${c.query}: no report on the page`);
    await page.close();
  }
  other.server.close();

  // Dropped on a played page: a file too large to be a level is refused
  // before it is read, and the walk goes on; a file named '..' runs.
  const { page, problems } = await openPage(browser, base);
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(3 << 20)], 'huge.level'));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  });
  await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 30000 });
  const shown = await page.evaluate(() => document.getElementById('notice').textContent);
  if (shown !== 'roomwalk: huge.level is no level file: it is larger than the 1 MiB that a level file may hold') {
    fail(`a huge dropped file shows '${shown}'`);
  }
  const line = await page.evaluate(() => window.roomwalkStatusLine());
  await page.waitForFunction((before) => window.roomwalkStatusLine() !== before, { timeout: 30000 }, line);
  if (await page.evaluate(() => window.roomwalkDone)) fail('a huge dropped file ended the run');
  await page.focus('#picture');
  await dropFile(page, '..', readFileSync(join(o.site, 'levels', 'builtin.level'), 'utf8'));
  await page.waitForFunction(() => window.roomwalkDone === false && window.roomwalkStatusLine().startsWith('Room:5 ') &&
    document.getElementById('notice').hidden, { timeout: 30000 });
  if (problems.length) fail(problems.join('; '));
  console.log(`failures: a 2 MiB script runs; ${cases.length} failures each end the run with their line; a huge dropped file leaves the walk going`);
}

// A dropped level's share link runs that level in a fresh page; a damaged
// one says so. At 1280 pixels the header shows its help text whole.
async function shared(o, browser, base) {
  const text = readFileSync(join(o.site, 'levels', 'octagon-court.level'), 'utf8')
    .replace('title Octagon Court', 'title Shared Court');
  const { page, problems } = await openPage(browser, base);
  await page.setViewport({ width: 1280, height: 800 });
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  const hint = await page.evaluate(() => {
    const shown = document.getElementById('hint');
    const bar = document.getElementById('bar').getBoundingClientRect();
    const box = shown.getBoundingClientRect();
    return { cut: shown.scrollWidth > shown.clientWidth || shown.scrollHeight > shown.clientHeight,
      inside: box.right <= bar.right && box.bottom <= bar.bottom && box.width > 0 };
  });
  if (hint.cut || !hint.inside) fail(`at 1280 pixels the header cuts its help text (${JSON.stringify(hint)})`);
  if (!(await page.evaluate(() => document.getElementById('share').hidden))) fail('a share link before any drop');
  await dropFile(page, 'court.level', text);
  await page.waitForFunction(() => !document.getElementById('share').hidden, { timeout: 30000 });
  const link = await page.evaluate(() => document.getElementById('share').href);
  if (!link.startsWith(base) || !/#level=[A-Za-z0-9_-]+$/.test(link)) fail(`the share link is '${link}'`);
  await page.close();

  const fresh = await openPage(browser, link);
  await fresh.page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:1 C:0 P:9 - X:4000 Y:4000 '),
    { timeout: 30000 });
  const title = await fresh.page.title();
  if (title !== 'roomwalk - Shared Court') fail(`the shared level's page is titled '${title}'`);
  // The header names it and leads to the editor with the same level.
  const header = await fresh.page.evaluate(() => {
    const shown = document.getElementById('shared'), box = shown.getBoundingClientRect();
    return { hidden: shown.hidden, text: shown.textContent.replace(/\s+/g, ' ').trim(), width: box.width,
      edit: document.getElementById('edit-shared').href };
  });
  if (header.hidden || header.width === 0 || header.text !== 'Shared level: Shared Court Edit this level') {
    fail(`the shared level's header: ${JSON.stringify(header)}`);
  }
  if (header.edit !== `${base}edit.html${link.slice(link.indexOf('#'))}`) fail(`"Edit this level" leads to ${header.edit}`);
  await fresh.page.screenshot({ path: join(o.work, 'shared-level.png') });
  if (fresh.problems.length) fail(fresh.problems.join('; '));
  await fresh.page.close();

  // The native program's link for this site opens the same level.
  writeFileSync(join(o.work, 'court.level'), text);
  const made = spawnSync(o.roomwalk, ['--share', 'court.level', '--site', base], { cwd: o.work, encoding: 'utf8' });
  if (made.status !== 0 || !made.stdout.startsWith(`${base}index.html#level=`)) {
    fail(`roomwalk --share: exit ${made.status}, '${made.stdout}${made.stderr}'`);
  }
  const native = await openPage(browser, made.stdout.trim());
  await native.page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:1 C:0 P:9 - X:4000 Y:4000 '),
    { timeout: 30000 });
  const nativeTitle = await native.page.evaluate(() => document.getElementById('shared-title').textContent);
  if (nativeTitle !== 'Shared Court') fail(`the native link's level is titled '${nativeTitle}'`);
  if (native.problems.length) fail(native.problems.join('; '));
  await native.page.close();

  // A test run of the shared level: the courtyard frame of the native run.
  mkdirSync(join(o.site, 'test'), { recursive: true });
  copyFileSync(join(here, 'walk.script'), join(o.site, 'test', 'walk.script'));
  const nativeWalk = nativeRun(o, join(here, 'walk.script'), 60, ['--level', 'levels/octagon-court.level'], 'courtyard');
  const tested = await openPage(browser, `${base}?script=test/walk.script&frames=60${link.slice(link.indexOf('#'))}`);
  const run = await runToEnd(tested.page, tested.problems);
  if (run.exitCode !== 0) fail(`the shared level's test run: exit code ${run.exitCode}: ${run.errors}`);
  const pixel = firstDifference(run.frame, Array.from(nativeWalk.frame));
  if (pixel >= 0) fail(`the shared level's last frame differs from the native one at pixel ${pixel}`);

  // A dropped level whose set the site does not have: one line, and the run
  // goes on in the classic set.
  const astray = await openPage(browser, base);
  await astray.page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  await dropFile(astray.page, 'astray.level', text.replace('textures courtyard', 'textures nosuch'));
  await astray.page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:1 C:0 P:9 - X:4000 '),
    { timeout: 30000 });
  const note = await astray.page.evaluate(() => document.getElementById('notice').textContent);
  if (note !== "roomwalk: dropped/astray.level: the texture set 'nosuch' that the level names is not on this site; running on with classic") {
    fail(`a level naming a set the site lacks: the header says '${note}'`);
  }
  await astray.page.close();

  const damaged = await openPage(browser, `${link.slice(0, -12)}#level=AAAA`);
  const end = await runToEnd(damaged.page, damaged.problems);
  if (end.exitCode !== 1 || !end.errors.includes("the address's #level= holds no level")) {
    fail(`a damaged share link: exit code ${end.exitCode}, '${end.errors}'`);
  }
  console.log(`shared: the dropped level's link (${link.length} characters) runs it in a fresh page`);
}

// On a touch screen: the stick walks, a drag on the right looks up, and the
// Map button is the Tab key.
async function touch(o, browser, base) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.emulate({ viewport: { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(base);
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 });
  if (await page.evaluate(() => document.getElementById('touch').hidden)) fail('no touch controls on a touch screen');
  const session = await page.createCDPSession();
  const box = await (await page.$('#stage')).boundingBox();
  const at = (fx, fy, id) => ({ x: box.x + box.width * fx, y: box.y + box.height * fy, id });
  const status = () => page.evaluate(() => window.roomwalkStatusLine());
  const field = (line, name) => (new RegExp(` ${name}:(-?\\d+)`).exec(line) || [])[1];

  const before = await status();
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(0.25, 0.7, 1)] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(0.25, 0.3, 1)] });
  await page.waitForFunction((y) => / Y:(-?\d+)/.exec(window.roomwalkStatusLine())[1] !== y, { timeout: 30000 },
    field(before, 'Y'));
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const walked = await status();
  if (field(walked, 'A') !== field(before, 'A')) fail(`pushing the stick straight up turned the view: ${walked}`);

  await page.evaluate(() => {
    window.keysSeen = [];
    const seen = (event) => window.keysSeen.push(`${event.type} ${event.code}`);
    document.getElementById('picture').addEventListener('keydown', seen);
    document.getElementById('picture').addEventListener('keyup', seen);
  });
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(0.75, 0.7, 2)] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(0.75, 0.4, 2)] });
  await page.waitForFunction(() => / V:(-?\d+)/.exec(window.roomwalkStatusLine())[1] !== '0', { timeout: 30000 });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const pitch = Number(field(await status(), 'V'));
  const looked = await page.evaluate(() => window.keysSeen.splice(0));
  if (looked.join() !== 'keydown PageUp,keyup PageUp') fail(`the drag up sent ${looked.join(', ')}`);

  await page.tap('#map');
  const keys = await page.evaluate(() => window.keysSeen);
  if (!keys.includes('keydown Tab') || !keys.includes('keyup Tab')) fail(`the Map button sent ${keys.join(', ')}`);
  await page.evaluate(() => window.keysSeen.splice(0));
  await page.tap('#use');
  const used = await page.evaluate(() => window.keysSeen);
  if (!used.includes('keydown Space') || !used.includes('keyup Space')) fail(`the Use button sent ${used.join(', ')}`);
  if (problems.length) fail(problems.join('; '));
  console.log(`touch: the stick walked ('${field(before, 'Y')}' to '${field(walked, 'Y')}'), a drag looked up (V:${pitch}), Map sent Tab, Use Space`);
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

// The level whose side room lies left of the start's arrow on the plan: the
// page's test run gives the native frame, in which --pick finds the side room
// in the left half of the view alone; the editor's view (level_view.js)
// draws the same picture from the start and picks the side room there too.
async function orientation(o, browser, base) {
  const text = readFileSync(join(here, '..', 'levels', 'side-room.level'), 'utf8');
  writeFileSync(join(o.site, 'levels', 'side-room.level'), text);
  mkdirSync(join(o.site, 'test'), { recursive: true });
  copyFileSync(join(here, 'walk.script'), join(o.site, 'test', 'walk.script'));
  const picks = [];
  for (let x = 15; x <= 305; ++x) picks.push('--pick', `${x},85`);
  const native = nativeRun(o, join(here, 'walk.script'), 1, ['--level', 'levels/side-room.level', ...picks]);
  const sideColumns = (lines) => lines.filter(([, what]) => what.startsWith('wall 4 ')).map(([x]) => x);
  const nativeSide = sideColumns([...native.console.matchAll(/^pick (\d+),85: (.*)$/gm)].map((m) => [Number(m[1]), m[2]]));
  if (nativeSide.length === 0 || Math.max(...nativeSide) >= 160) {
    fail(`natively the side room shows in columns ${nativeSide.join(',')}, not in the left half`);
  }

  const { page, problems } = await openPage(browser, `${base}?script=test/walk.script&frames=1&level=side-room`);
  const run = await runToEnd(page, problems);
  if (run.exitCode !== 0) fail(`the side room's test run: exit code ${run.exitCode}: ${run.errors}`);
  const pixel = firstDifference(run.frame, Array.from(native.frame));
  if (pixel >= 0) fail(`the side room's frame differs from the native one at pixel ${pixel % 320},${Math.floor(pixel / 320)}`);

  const view = await page.evaluate(async (level) => {
    const { EngineRunner } = await import('./engine_runner.js');
    const { LevelView } = await import('./level_view.js');
    const runner = await new EngineRunner(document.createElement('canvas')).load();
    const problem = await runner.loadTextureSet('classic');
    const levelView = new LevelView(runner);
    const refused = levelView.setLevel(level);
    const drawn = levelView.draw({ x: 352, y: 760, angle: 0 });
    const columns = [];
    for (let x = 15; x <= 305; ++x) columns.push([x, levelView.pickText(x, 85)]);
    const { width, height, pixels } = levelView.frame();
    const nothing = [];  // the pixels no surface covers: the screen's own colour shows there in a run
    for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) nothing.push(levelView.pickText(x, y) === 'none');
    // The view beside the run's picture, for a person to look at.
    const shown = document.createElement('canvas');
    shown.id = 'view-shown';
    shown.width = width;
    shown.height = height;
    shown.style.cssText = 'position:fixed;left:0;bottom:0;width:640px;height:480px;image-rendering:pixelated;z-index:9';
    shown.getContext('2d').putImageData(levelView.imageData(), 0, 0);
    document.body.append(shown);
    const outside = levelView.draw({ x: 5000, y: 5000, angle: 0 });
    return { problem, refused, drawn, columns, width, height, pixels: Array.from(pixels), nothing, window: levelView.window(),
      outside, room: levelView.room(), bad: levelView.setLevel('roomwalk-level 1\nstart 1 1 1 0\n') };
  }, text);
  await page.screenshot({ path: join(o.work, 'orientation-view.png') });
  if (view.problem || view.refused || !view.drawn) fail(`the view: '${view.problem}', '${view.refused}', drawn ${view.drawn}`);
  if (view.width !== 320 || view.height !== 200) fail(`the view is ${view.width}x${view.height}`);
  const viewSide = sideColumns(view.columns);
  if (viewSide.join(',') !== nativeSide.join(',')) fail(`the view picks the side room in columns ${viewSide.join(',')}, natively ${nativeSide.join(',')}`);
  const w = view.window;
  if (w.left !== 15 || w.top !== 15 || w.right !== 304 || w.bottom !== 155) fail(`the view window is ${JSON.stringify(w)}`);
  for (let y = 0; y < 200; ++y)
    for (let x = 0; x < 320; ++x) {
      const at = y * 320 + x, inside = x >= w.left && x <= w.right && y >= w.top && y <= w.bottom;
      if (!inside && !view.nothing[at]) fail(`the view picks a surface outside its window at ${x},${y}`);
      const expected = view.nothing[at] ? 0 : native.frame[at];
      if (view.pixels[at] !== expected) fail(`the view differs from the native frame at ${x},${y}`);
    }
  if (view.outside || view.room !== 0) fail('a camera in no room is drawn');
  if (!view.bad.startsWith('editor.level:')) fail(`a level that does not read: '${view.bad}'`);
  if (problems.length) fail(problems.join('; '));
  console.log(`orientation: the side room in columns ${nativeSide[0]}-${nativeSide[nativeSide.length - 1]} of the page's run, natively and in the editor's view`);
}

// The colours the picture must show for a frame of palette indices: the
// set's palette, its 6-bit levels made 8-bit as the engine makes them.
function expectedColours(o, frame) {
  const palette = readFileSync(join(o.site, 'textures', 'classic', 'GAMEPAL.DAT'));
  const level = (v) => ((v & 63) << 2) | ((v & 63) >> 4);
  const rgba = new Uint8Array(frame.length * 4);
  frame.forEach((index, i) => {
    for (let c = 0; c < 3; ++c) rgba[4 * i + c] = level(palette[3 * index + c]);
    rgba[4 * i + 3] = 255;
  });
  return rgba;
}

// The picture through WebGL2 (the default, which the headless browser has)
// and on a 2D canvas (?display=2d, or a browser without WebGL2) shows exactly the colours of the run's
// frame, at the classic size and at detail 4, widescreen, and so does the
// PNG file that the save button makes of it; a lost WebGL2 context leaves
// the picture to a 2D canvas that takes the keys, not a blank one; a bad
// ?display= says so.
async function display(o, browser, base) {
  mkdirSync(join(o.site, 'test'), { recursive: true });
  copyFileSync(join(here, 'walk.script'), join(o.site, 'test', 'walk.script'));
  const frames = 120;
  for (const view of ['', '&detail=4&widescreen=1']) {
    const seen = {};
    // A browser without WebGL2 gets the 2D canvas without being asked.
    for (const [shown, way] of [['webgl2', ''], ['2d', '&display=2d'], ['2d', ' without WebGL2']]) {
      const what = `display=${shown}${view}${way}`;
      const page = await browser.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      if (way === ' without WebGL2') {
        await page.evaluateOnNewDocument(() => {
          const given = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function getContext(kind, ...options) {
            return kind === 'webgl2' ? null : given.call(this, kind, ...options);
          };
        });
      }
      await page.setViewport({ width: 960, height: 760 });
      await page.goto(`${base}?script=test/walk.script&frames=${frames}${view}${way.startsWith('&') ? way : ''}`);
      const run = await runToEnd(page, problems);
      if (run.exitCode !== 0) fail(`${what}: exit code ${run.exitCode}: ${run.errors}`);
      const [w, h] = run.frameSize;
      const picture = await page.evaluate(async (width, height) => {
        // The saved picture, read back through an image on a canvas of its own.
        const saved = await new Promise((done) => document.getElementById('picture').toBlob(done, 'image/png'));
        const image = await createImageBitmap(saved);
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return { kind: window.roomwalkDisplay, shown: Array.from(window.roomwalkShownPixels(0, 0, width, height)),
          saved: Array.from(context.getImageData(0, 0, image.width, image.height).data), size: [image.width, image.height] };
      }, w, h);
      if (picture.kind !== shown) fail(`${what}: the picture is shown by '${picture.kind}'`);
      const expected = Array.from(expectedColours(o, run.frame));
      const pixel = firstDifference(picture.shown, expected);
      if (pixel >= 0) fail(`${what}: the picture shows a wrong colour at pixel ${(pixel >> 2) % w},${Math.floor((pixel >> 2) / w)}`);
      if (String(picture.size) !== String(run.frameSize) || firstDifference(picture.saved, expected) >= 0) {
        fail(`${what}: the saved picture (${picture.size}) is not the picture shown`);
      }
      if (new Set(run.frame).size < 16) fail(`${what}: the frame has only ${new Set(run.frame).size} colours`);
      if (!way) await page.screenshot({ path: join(o.work, `${shown}${view ? '-detail4-wide' : ''}.png`) });
      if (seen[shown] && firstDifference(seen[shown], run.frame) >= 0) fail(`${what}: another frame than with ${shown} asked`);
      seen[shown] = run.frame;
      if (problems.length) fail(`${what}: ${problems.join('; ')}`);
      await page.close();
    }
    if (firstDifference(seen.webgl2, seen['2d']) >= 0) fail(`${view || 'classic'}: the two ways ran different frames`);
  }

  const { page, problems } = await openPage(browser, base);
  // The menus are filled after the first frame; the picture's place is
  // measured once they are.
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '' && window.roomwalkDisplay === 'webgl2' &&
    document.getElementById('level').options.length > 1 && document.getElementById('textures').options.length > 1,
  { timeout: 30000 });
  const before = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const box = canvas.getBoundingClientRect();
    canvas.getContext('webgl2').getExtension('WEBGL_lose_context').loseContext();
    return { box: [box.width, box.height], line: window.roomwalkStatusLine() };
  });
  await page.waitForFunction(() => window.roomwalkDisplay === '2d', { timeout: 30000 })
    .catch(() => fail('a lost WebGL2 context left the picture where it was'));
  const after = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const box = canvas.getBoundingClientRect();
    const pixels = window.roomwalkShownPixels(0, 0, canvas.width, canvas.height);
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return { box: [box.width, box.height], colours: colours.size, focused: document.activeElement === canvas };
  });
  if (String(after.box) !== String(before.box)) fail(`after the lost context the picture is ${after.box}, not ${before.box}`);
  if (after.colours < 16) fail(`after the lost context the picture shows ${after.colours} colours`);
  await page.focus('#picture');
  await page.keyboard.down('ArrowUp');
  await page.waitForFunction((line) => /X:\S+ Y:\S+/.exec(window.roomwalkStatusLine())[0] !== /X:\S+ Y:\S+/.exec(line)[0],
    { timeout: 30000 }, before.line).catch(() => fail('after the lost context the keys do not reach the run'));
  await page.keyboard.up('ArrowUp');
  await page.screenshot({ path: join(o.work, 'context-lost.png') });
  if (problems.length) fail(problems.join('; '));
  await page.close();

  const bad = await openPage(browser, `${base}?display=3d`);
  const end = await runToEnd(bad.page, bad.problems);
  if (end.exitCode !== 2 || !end.errors.includes("roomwalk: the parameter display is webgl2 or 2d (got '3d')")) {
    fail(`?display=3d: exit code ${end.exitCode}, '${end.errors}'`);
  }
  console.log(`display: WebGL2 and the 2D canvas (asked for, or without WebGL2) show the frame's very colours at ` +
    `320x200 and detail 4 widescreen, saved alike; a lost context goes on in 2D; screenshots in ${o.work}`);
}

// A played page shows its first frame without waiting for the set's sounds,
// and plays them once they have come: held back here until the run is under
// way, then let through, they are heard as the viewer walks, with no
// warning of a sound that cannot be played. Neither they nor the menus'
// lists are asked for before the first frame, which would share its way
// with their fetches.
async function sounds(o, browser, base) {
  const page = await browser.newPage();
  const problems = [], warnings = [], held = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  await page.setRequestInterception(true);
  page.on('request', (request) => (request.url().endsWith('.wav') ? held.push(request) : request.continue()));
  await page.setViewport({ width: 960, height: 760 });
  await page.goto(base);
  await page.waitForFunction(() => window.roomwalkStatusLine() !== '', { timeout: 30000 })
    .catch(() => fail('the page waits for the sounds before its first frame'));
  if (held.length !== 12) fail(`the page asked for ${held.length} sounds, not 12`);
  await page.focus('#picture');
  await page.keyboard.down('ArrowUp');
  await new Promise((done) => setTimeout(done, 500));
  const early = await page.evaluate(() => window.roomwalkSoundHeard);
  if (early !== 0) fail(`${early} passes were heard before the sounds came`);
  for (const request of held) await request.continue();
  await page.waitForFunction(() => window.roomwalkSoundHeard > 0, { timeout: 30000 })
    .catch(() => fail('the sounds that came after the start are never heard'));
  await page.keyboard.up('ArrowUp');
  const askedEarly = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => /\.wav$|names\.txt$/.test(entry.name) && entry.startTime < window.roomwalkFirstFrameMs)
    .map((entry) => entry.name.split('/').pop()));
  if (askedEarly.length) fail(`asked for before the first frame: ${askedEarly.join(', ')}`);
  if (warnings.length) fail(`warnings: ${warnings.join('; ')}`);
  if (problems.length) fail(problems.join('; '));
  console.log('sounds: the first frame came before the sounds, which were heard once they had come');
}

const cases = { display, sounds, walk, map, played, 'bad-input': badInput, deep, failures, shared, touch, uncapped, picture, orientation };

await runCase('page_test.mjs', cases);
