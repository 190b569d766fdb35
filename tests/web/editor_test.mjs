// Drives the level editor page in the installed headless Chromium with the
// mouse and the keyboard, as a person would, and checks what it makes
// against the native program.
//
//   node editor_test.mjs CASE --site DIR --roomwalk BIN --work DIR
//
// CASE is one of: draw, files, shape, orientation, textures, messages, move, doorway, settings, view, version2,
// first-world. Prints "skipped: ..." and exits 0 only when
// no browser is installed.
import { spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fail, runCase, openEditor } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const Frames = 200;

const editor = (page, call, ...args) => page.evaluate(call, ...args);
const text = (page) => editor(page, () => window.roomwalkEditor.text());
const messages = (page) => editor(page, () => window.roomwalkEditor.messages());

async function at(page, x, y) {
  return editor(page, (px, py) => window.roomwalkEditor.pagePoint(px, py), x, y);
}

async function clickAt(page, x, y) {
  const p = await at(page, x, y);
  await page.mouse.click(p.x, p.y);
}

async function clickCorners(page, corners) {
  for (const [x, y] of corners) await clickAt(page, x, y);
}

// Replaces what a field of the details holds, as typing into it does.
async function typeInto(page, selector, value, end = 'Enter') {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(String(value));
  await page.keyboard.press(end);
}

// A click with the select tool, once the details show what it selected.
async function selectAt(page, x, y, heading) {
  await clickAt(page, x, y);
  try {
    await page.waitForFunction((h) => document.querySelector('#details h2')?.textContent === h, { timeout: 30000 }, heading);
  } catch (error) {
    fail(`a click at (${x}, ${y}) shows '${await page.$eval('#details h2', (e) => e.textContent)}', not '${heading}'`);
  }
}

async function refusalShown(page) {
  return page.$eval('#refusal', (e) => (e.hidden ? '' : e.textContent));
}

function lines(levelText, keyword) {
  return levelText.split('\n').filter((l) => l.startsWith(keyword + ' '));
}

// A folder with the site's data files, for the native program.
function nativeFolder(o) {
  const dir = mkdtempSync(join(o.work, 'native-'));
  for (const name of ['MYWALLS.DAT', 'GAMEPAL.DAT']) copyFileSync(join(o.site, 'textures', 'classic', name), join(dir, name));
  return dir;
}

function native(o, dir, args, env = process.env) {
  return spawnSync(o.roomwalk, args, { cwd: dir, encoding: 'latin1', env });
}

// The environment of a native run that finds the site's texture set NAME by
// name in its user data folder, as a build without that set of its own
// (one without libpng packs no courtyard) would not.
function withSiteSet(o, name) {
  const home = mkdtempSync(join(o.work, 'data-home-'));
  cpSync(join(o.site, 'textures', name), join(home, 'roomwalk', 'textures', name), { recursive: true });
  return { ...process.env, XDG_DATA_HOME: home };
}

function statusLines(file) {
  const all = readFileSync(file, 'latin1').split('\n');
  all.pop();  // after the last line end
  return all;
}

async function waitForDownload(folder, name) {
  const file = join(folder, name);
  for (let tries = 0; tries < 200 && !existsSync(file); ++tries) await new Promise((done) => setTimeout(done, 50));
  // The browser gives the file its name once it is written whole.
  if (!existsSync(file)) fail(`the save button saved no ${name}`);
  return readFileSync(file, 'utf8');
}

// The L-shaped hall (north arm 128..640 x 128..384, south arm 128..384 x
// 384..768; the plan has Y growing downward), a side room east of the south
// arm and one north of the north arm (the L drawn clockwise as seen on the
// plan, the north room the other way round); the north room becomes a
// lift, the east room's floor is raised, and the start faces south in the
// north arm.
async function drawLevel(page) {
  const empty = await editor(page, () => window.roomwalkEditor.load('roomwalk-level 1\n'));
  if (empty.length !== 1) fail(`an empty level gives ${JSON.stringify(empty)}`);
  for (const [x, y] of [[0, 0], [1024, 1024]]) {
    const p = await at(page, x, y);
    if (p.x < 0 || p.x > 1024 || p.y < 0 || p.y > 768) fail(`(${x}, ${y}) of an empty level is drawn at ${p.x}, ${p.y}`);
  }
  await page.click('[data-tool="room"]');
  await clickCorners(page, [[128, 128], [640, 128], [640, 384], [384, 384], [384, 768], [128, 768]]);
  await page.keyboard.press('Enter');
  // The rooms of the hall are selected together, and take a number together.
  await page.waitForFunction(() => document.querySelector('#details h2')?.textContent === 'Rooms 1, 2, 3', { timeout: 30000 });
  await typeInto(page, '[data-field="height"]', 160);
  await clickCorners(page, [[384, 512], [640, 512], [640, 704], [384, 704], [384, 512]]);
  await clickCorners(page, [[256, 0], [256, 128], [512, 128], [512, 0]]);
  await page.keyboard.press('Enter');
  const drawn = await text(page);

  // Outlines that cross themselves or overlap a room are refused, saying why.
  await clickCorners(page, [[704, 128], [832, 256], [832, 128], [704, 256]]);
  await page.keyboard.press('Enter');
  const crossing = await refusalShown(page);
  if (!/crosses itself/.test(crossing)) fail(`a crossing outline: '${crossing}'`);
  await page.keyboard.press('Escape');
  await clickCorners(page, [[576, 640], [768, 640], [768, 832], [576, 832]]);
  await page.keyboard.press('Enter');
  const overlap = await refusalShown(page);
  if (!/overlap room 3/.test(overlap)) fail(`an outline over the east room: '${overlap}'`);
  await page.keyboard.press('Escape');
  if ((await text(page)) !== drawn) fail('a refused outline changed the level');

  await page.click('[data-tool="select"]');
  await selectAt(page, 384, 64, 'Room 6');
  await page.click('[data-field="lift"]');
  await page.waitForSelector('[data-field="high"]:not([disabled])', { timeout: 30000 });
  await typeInto(page, '[data-field="high"]', 96);
  await selectAt(page, 512, 608, 'Room 3');
  await typeInto(page, '[data-field="floor"]', 16, 'Tab');
  await typeInto(page, '#title', 'L hall');

  await page.click('[data-tool="start"]');
  const from = await at(page, 192, 256);
  const to = await at(page, 192, 320);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  return drawn;
}

// The hall is cut so that each door is a whole side of the rooms on both
// sides of it (a solid wall in line with a door would stop the viewer, and a
// second door in line would take it into the wrong room): its south arm
// square across at the east room's corners, its north arm so that the north
// room's door is the whole side of one room, with slanted sides where
// square ones would cut the lift in two.
function checkDrawn(levelText) {
  const rooms = levelText.split('\nroom ').slice(1).map((r) => r.split('\n').filter((l) => l.startsWith('wall ')));
  const portals = (walls) => walls.filter((l) => l.split(' ')[3] !== '0').length;
  const expect = (what, ok) => { if (!ok) fail(`${what}:\n${levelText}`); };
  expect('the L is six rooms, with the two side rooms', rooms.length === 8);
  expect('the east room has one door', portals(rooms[2]) === 1);
  expect('the north room, drawn the other way round, is stored as the file wants with one door, its whole south side',
    rooms[5].join('\n') === 'wall 256 0 0 1\nwall 512 0 0 1\nwall 512 128 8 1\nwall 256 128 0 1');
  expect('every portal pair', rooms.reduce((n, walls) => n + portals(walls), 0) === 2 * 7);
  expect('the lift', lines(levelText, 'lift').join() === 'lift 6 0 96');
  const roomLines = lines(levelText, 'room');
  expect('the raised floor', roomLines[2] === 'room 16 128 1 2' && roomLines[5] === 'room 0 128 1 2');
  expect('the hall\'s height', roomLines.filter((l) => l === 'room 0 160 1 2').length === 6);
  expect('the title', lines(levelText, 'title').join() === 'title L hall');
  expect('the start', lines(levelText, 'start').join() === 'start 192 256 7 128');
}

async function undoAndRedo(page, levelText) {
  const without = levelText.replace(/^start .*\n/m, '');
  const steps = [
    [() => page.keyboard.down('Control').then(() => page.keyboard.press('z')).then(() => page.keyboard.up('Control')), without],
    [async () => {
      await page.keyboard.down('Control');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Z');
      await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
    }, levelText],
    [() => page.click('[data-action="undo"]'), without],
    [() => page.keyboard.down('Control').then(() => page.keyboard.press('y')).then(() => page.keyboard.up('Control')), levelText],
    [() => page.click('[data-action="undo"]').then(() => page.click('[data-action="redo"]')), levelText],
  ];
  for (const [act, expected] of steps) {
    await act();
    const now = await text(page);
    if (now !== expected) fail(`undo or redo gave:\n${now}`);
  }
}

// Play, walk, and Esc twice (the first frees the pointer) back to the plan.
async function play(page, problems, levelText) {
  await page.click('[data-action="play"]');
  await page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:7 '), { timeout: 30000 });
  const position = () => page.evaluate(() => (/X:\S+ Y:\S+/.exec(window.roomwalkStatusLine()) || [''])[0]);
  const before = await position();
  await page.keyboard.down('ArrowUp');
  await page.waitForFunction((p) => !window.roomwalkStatusLine().includes(p), { timeout: 30000 }, before);
  await page.keyboard.up('ArrowUp');
  const box = await (await page.$('#picture')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.evaluate(() => {
    window.pointerHeld = false;
    document.addEventListener('pointerlockchange', () => { window.pointerHeld = document.pointerLockElement !== null; });
  });
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => window.pointerHeld, { timeout: 30000 });
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.pointerLockElement === null, { timeout: 30000 });
  const line = await page.evaluate(() => window.roomwalkStatusLine());
  await page.waitForFunction((l) => window.roomwalkStatusLine() !== l, { timeout: 30000 }, line);
  if (await page.evaluate(() => window.roomwalkDone)) fail('the Esc that freed the pointer ended the play');
  await page.keyboard.press('Escape');
  try {
    await page.waitForFunction(() => window.roomwalkDone && !document.getElementById('editor').hidden, { timeout: 30000 });
  } catch (error) {
    fail(`the second Esc did not return to the plan: ${problems.join('; ')}`);
  }
  if (await page.evaluate(() => window.roomwalkExitCode) !== 0) fail('the play did not end with exit code 0');
  if ((await text(page)) !== levelText) fail('playing changed the level');
  return before;
}

async function runSharedLink(browser, base, link) {
  const data = link.slice(link.indexOf('#'));
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${base}index.html?script=test/editor-walk.script&frames=${Frames}${data}`);
  try {
    await page.waitForFunction(() => window.roomwalkDone === true, { timeout: 60000, polling: 50 });
  } catch (error) {
    fail(`the shared link's test run did not end: ${problems.join('; ') || error.message}`);
  }
  const run = await page.evaluate(() => ({ code: window.roomwalkExitCode, status: window.roomwalkStatus,
    errors: document.getElementById('errors').textContent, title: document.title }));
  if (run.code !== 0) fail(`the shared link's run ended with ${run.code}: ${run.errors}`);
  if (run.title !== 'roomwalk - L hall') fail(`the shared level's page is titled '${run.title}'`);
  await page.close();
  return run.status;
}

async function draw(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  const drawn = await drawLevel(page);
  const levelText = await text(page);
  checkDrawn(levelText);
  const found = await messages(page);
  if (found.length) fail(`the checker says of the drawn level: ${found.join('; ')}`);
  await undoAndRedo(page, levelText);
  const from = await play(page, problems, levelText);

  await page.click('[data-action="share"]');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '', { timeout: 30000 });
  const shown = await page.$eval('#share-link', (e) => e.value);
  const link = await editor(page, () => window.roomwalkEditor.shareLink());
  if (shown !== link || !link.startsWith(base + 'index.html#level=')) fail(`the share button shows '${shown}', the link is '${link}'`);
  const shared = await runSharedLink(browser, base, link);

  const downloads = mkdtempSync(join(o.work, 'downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('[data-action="save"]');
  const saved = await waitForDownload(downloads, 'l-hall.level');
  if (saved !== levelText) fail(`the saved file differs from the level:\n${saved}`);

  const dir = nativeFolder(o);
  copyFileSync(join(downloads, 'l-hall.level'), join(dir, 'l-hall.level'));
  copyFileSync(join(here, 'editor-walk.script'), join(dir, 'walk.script'));
  const check = native(o, dir, ['--check-level', 'l-hall.level']);
  if (check.status !== 0 || check.stderr !== '') fail(`--check-level says (${check.status}): ${check.stderr}${check.stdout}`);
  const run = native(o, dir, ['--headless', '--level', 'l-hall.level', '--script', 'walk.script',
    '--frames', String(Frames), '--status', 'status.txt']);
  if (run.status !== 0) fail(`the headless run of the saved file failed (${run.status}): ${run.stderr}`);
  const status = statusLines(join(dir, 'status.txt'));
  if (status.length !== Frames || shared.length !== Frames) fail(`${status.length} native and ${shared.length} shared status lines`);
  const differs = status.findIndex((line, i) => line !== shared[i]);
  if (differs >= 0) fail(`status line of pass ${differs + 1} differs:\n${shared[differs]}\n${status[differs]}`);
  const rooms = new Set(status.map((l) => l.split(/\s+/)[0]));
  if (!rooms.has('Room:3')) fail(`the walk does not reach the east room: ${[...rooms]}`);
  if (problems.length) fail(problems.join('; '));
  await page.screenshot({ path: join(o.work, 'editor.png') });
  console.log(`draw: a level of ${lines(levelText, 'room').length} rooms drawn, played from ${from}, saved; ` +
    `the shared link's ${Frames} passes equal the headless run of the saved file through ${[...rooms].join(', ')}`);
}

// A level kept across opening the page again, opened from a link, from a
// file and by dropping, and the checker's lines as the native checker's.
async function files(o, browser, base) {
  const builtin = readFileSync(join(o.site, 'levels', 'builtin.level'), 'utf8');
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, (t) => window.roomwalkEditor.load(t), builtin);
  const levelText = await text(page);
  const expect = (what, got) => { if (got !== levelText) fail(`${what} gives:\n${got}`); };
  const same = (keyword) => lines(levelText, keyword).join('\n') === lines(builtin, keyword).join('\n');
  if (!['start', 'lift', 'room', 'wall'].every(same)) fail(`the built-in level saved unchanged reads:\n${levelText}`);
  await editor(page, (t) => window.roomwalkEditor.load(t), levelText);
  expect('opening the saved text again', await text(page));
  await page.reload();
  await page.waitForFunction(() => window.roomwalkEditor !== undefined, { timeout: 30000 });
  expect('opening the page again', await text(page));

  const link = await editor(page, () => window.roomwalkEditor.shareLink());
  const { page: linked } = await openEditor(browser, link.replace('index.html#', 'edit.html#'));
  expect('the editor link', await text(linked));
  await linked.close();

  await editor(page, () => window.roomwalkEditor.load('roomwalk-level 1\n'));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('[data-action="open"]')]);
  const file = join(o.work, 'builtin.level');
  writeFileSync(file, builtin);
  await chooser.accept([file]);
  await page.waitForFunction((t) => window.roomwalkEditor.text() === t, { timeout: 30000 }, levelText);
  await page.click('[data-action="new"]');
  await page.evaluate((content) => {
    const data = new DataTransfer();
    data.items.add(new File([content], 'dropped.level'));
    document.getElementById('plan').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  }, builtin);
  await page.waitForFunction((t) => window.roomwalkEditor.text() === t, { timeout: 30000 }, levelText);

  // Faults the editor keeps as they are: the checker's lines equal the
  // native checker's, and a click on one selects what it names.
  const dir = nativeFolder(o);
  const faults = [
    levelText.replace(/^start .*$/m, 'start 700 700 5 0'),
    levelText.replace(/^wall 192 0 2 1$/m, 'wall 192 0 3 1'),
    levelText.replace(/^room 5 128 1 1$/m, 'room 5 9000 1 300'),
  ];
  for (const fault of faults) {
    const said = await editor(page, (t) => window.roomwalkEditor.load(t), fault);
    writeFileSync(join(dir, 'editor.level'), await text(page));
    const check = native(o, dir, ['--check-level', 'editor.level']);
    const nativeLines = check.stderr.split('\n').filter(Boolean);
    if (check.status !== 1 || JSON.stringify(said) !== JSON.stringify(nativeLines)) {
      fail(`the page says ${JSON.stringify(said)}, --check-level ${JSON.stringify(nativeLines)}`);
    }
    // The list in plain words: without the file's name and line, errors
    // and warnings told apart.
    const shown = await page.$$eval('#messages li', (items) => items.map((i) => (i.className === 'warning' ? 'warning: ' : '') + i.textContent));
    if (JSON.stringify(shown) !== JSON.stringify(said.map((m) => m.replace(/^editor\.level:\d+: /, '')))) fail(`the page lists ${JSON.stringify(shown)}`);
  }
  await editor(page, (t) => window.roomwalkEditor.load(t), faults[0]);
  await page.click('#messages li');
  try {
    await page.waitForFunction(() => document.querySelector('#details h2')?.textContent === 'Start', { timeout: 30000 });
  } catch (error) {
    fail(`a click on the start's line shows '${await page.$eval('#details h2', (e) => e.textContent)}'`);
  }
  // The player page refuses an address whose fragment holds no level.
  const player = await browser.newPage();
  await player.goto(base + 'index.html#level=AAAA');
  await player.waitForFunction(() => window.roomwalkDone === true, { timeout: 30000 });
  const refused = await player.evaluate(() => [window.roomwalkExitCode, document.getElementById('errors').textContent]);
  if (refused[0] !== 1 || !refused[1].includes("the address's #level= holds no level")) fail(`a bad #level= gives ${refused}`);
  if (problems.length) fail(problems.join('; '));
  console.log(`files: kept, linked, opened and dropped alike; ${faults.length} faulty levels checked as the native checker does`);
}

const TwoRooms = `roomwalk-level 1
start 128 128 1 0
room 0 128 1 2
wall 0 0 0 1
wall 256 0 2 1
wall 256 256 0 1
wall 0 256 0 1
room 0 128 1 2
wall 256 0 0 1
wall 512 0 0 1
wall 512 256 0 1
wall 256 256 1 1
`;

async function drag(page, from, to, button = 'left') {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down({ button });
  await page.mouse.move(to.x, to.y, { steps: 5 });
  await page.mouse.up({ button });
}

// The plan's view, corners dragged, a portal made solid and back, a room
// deleted and brought back.
async function shape(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, (t) => window.roomwalkEditor.load(t), TwoRooms);
  const plan = await (await page.$('#plan')).boundingBox();
  await page.click('[data-action="fit"]');
  const [low, high] = [await at(page, 0, 0), await at(page, 512, 256)];
  const inside = (p) => p.x >= plan.x && p.x <= plan.x + plan.width && p.y >= plan.y && p.y <= plan.y + plan.height;
  if (!inside(low) || !inside(high) || high.x - low.x < plan.width / 2) fail(`Fit shows the level from ${JSON.stringify(low)} to ${JSON.stringify(high)}`);

  // The wheel zooms round the pointer; the middle button moves the plan.
  const fixed = await at(page, 256, 128);
  await page.mouse.move(fixed.x, fixed.y);
  await page.mouse.wheel({ deltaY: -300 });
  const after = await at(page, 256, 128);
  const wider = (await at(page, 512, 256)).x - (await at(page, 0, 0)).x;
  if (Math.hypot(after.x - fixed.x, after.y - fixed.y) > 1 || wider <= high.x - low.x) fail('the wheel did not zoom round the pointer');
  await drag(page, after, { x: after.x - 100, y: after.y + 40 }, 'middle');
  const moved = await at(page, 256, 128);
  if (Math.abs(moved.x - (after.x - 100)) > 1 || Math.abs(moved.y - (after.y + 40)) > 1) fail('the middle button did not move the plan');
  await page.click('[data-action="fit"]');

  await page.click('[data-tool="select"]');
  const before = await text(page);
  await drag(page, await at(page, 512, 256), await at(page, 576, 320));
  const dragged = await text(page);
  if (!dragged.includes('wall 576 320 0 1') || (await messages(page)).length) fail(`a dragged corner gives:\n${dragged}`);
  await drag(page, await at(page, 256, 256), await at(page, 384, 64));
  if (!/would not be convex/.test(await refusalShown(page)) || (await text(page)) !== dragged) fail('a corner dragged to make a room turn right was not refused');
  await page.keyboard.press('Escape');

  await selectAt(page, 256, 96, 'Wall 2 of room 1');
  // The panel is drawn again after a change: the box clicked next is the new one.
  await page.$eval('[data-field="portal"]', (box) => { box.dataset.clicked = 'yes'; });
  await page.click('[data-field="portal"]');
  await page.waitForFunction(() => !/ [12] 1\n/.test(window.roomwalkEditor.text()), { timeout: 30000 });
  await page.waitForSelector('[data-field="portal"]:not([data-clicked]):not(:checked)', { timeout: 30000 });
  await page.click('[data-field="portal"]');
  await page.waitForFunction((t) => window.roomwalkEditor.text() === t, { timeout: 30000 }, dragged);

  // Shift gathers rooms, whose numbers then change together.
  await selectAt(page, 64, 200, 'Room 1');
  await page.keyboard.down('Shift');
  await selectAt(page, 400, 128, 'Rooms 1, 2');
  await page.keyboard.up('Shift');
  await typeInto(page, '[data-field="floor"]', 8);
  await page.waitForFunction(() => window.roomwalkEditor.text().split('room 8 128 1 2').length === 3, { timeout: 30000 });
  await page.click('[data-action="undo"]');

  await selectAt(page, 400, 128, 'Room 2');
  await page.keyboard.press('Delete');
  const deleted = await text(page);
  if (lines(deleted, 'room').length !== 1 || lines(deleted, 'wall').some((l) => l.split(' ')[3] !== '0')) fail(`deleting room 2 gives:\n${deleted}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  if ((await text(page)) !== dragged) fail('undo did not bring room 2 back');
  if (before === dragged) fail('nothing was dragged');
  if (problems.length) fail(problems.join('; '));
  console.log('shape: fitted, zoomed and moved; a corner dragged and one refused; a portal made solid and back; two rooms changed together; a room deleted and brought back');
}

// Plays the level from the start and comes back by Esc: the last frame's
// palette indices and width.
async function playAndLook(page) {
  await page.click('[data-action="play"]');
  await page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:'), { timeout: 30000 });
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.roomwalkDone && !document.getElementById('editor').hidden, { timeout: 30000 });
  return page.evaluate(() => ({ pixels: Array.from(window.roomwalkFrame), width: document.getElementById('picture').width }));
}

// The columns in which the views of two frames of one width differ. Only the
// view window's rows count (15..155 of the classic screen, scaled by the
// frame's detail): the status line under it changes with every pass, and a
// played run is stopped after however many passes the machine got to.
function differingColumns(a, b) {
  const detail = a.pixels.length / a.width / 200;
  const [top, bottom] = [15 * detail, 156 * detail];
  const columns = new Set();
  a.pixels.forEach((p, i) => {
    const y = Math.floor(i / a.width);
    if (y >= top && y < bottom && p !== b.pixels[i]) columns.add(i % a.width);
  });
  return [...columns].sort((x, y) => x - y);
}

// A side room drawn on the left of the start's facing, as the plan shows
// it, is on the viewer's left in the game: its door is all that differs
// from the same level with the door walled up.
async function orientation(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, () => window.roomwalkEditor.load('roomwalk-level 1\n'));
  await page.click('[data-tool="room"]');
  await clickCorners(page, [[256, 256], [512, 256], [512, 768], [256, 768]]);
  await page.keyboard.press('Enter');
  await clickCorners(page, [[128, 384], [256, 384], [256, 512], [128, 512]]);
  await page.keyboard.press('Enter');
  // What the person sees: the side room left of the hall, and the start
  // dragged up the page.
  const [sideRoom, hall] = [await at(page, 192, 448), await at(page, 384, 448)];
  if (sideRoom.x >= hall.x - 100 || Math.abs(sideRoom.y - hall.y) > 1) fail(`the side room is drawn at ${JSON.stringify(sideRoom)}, the hall at ${JSON.stringify(hall)}`);
  await page.click('[data-tool="start"]');
  const from = await at(page, 384, 736);
  await drag(page, from, { x: from.x, y: from.y - 60 });
  const levelText = await text(page);
  if (!/^start 384 736 \d+ 0$/m.test(levelText)) fail(`the start dragged up the plan faces angle 0 (north):\n${levelText}`);
  const open = await playAndLook(page);

  await page.click('[data-tool="select"]');
  // The side room's east wall, its door (its first wall runs from its
  // north-west corner): made solid, with its twin.
  await clickAt(page, 192, 448);
  await page.waitForFunction(() => /^Room \d+$/.test(document.querySelector('#details h2')?.textContent), { timeout: 30000 });
  const side = await page.$eval('#details h2', (e) => e.textContent.split(' ')[1]);
  // The view beside the plan agrees: the side room's surfaces show in its left half alone.
  const sideColumns = await page.evaluate((r) => {
    const { width, height } = window.roomwalkEditor.viewFrame();
    const found = new Set();
    for (let y = 0; y < height; y += 2) {
      for (let x = 0; x < width; ++x) if (window.roomwalkEditor.pick(x, y).room === r) found.add(x);
    }
    return [...found].sort((a, b) => a - b);
  }, Number(side));
  if (!sideColumns.length || sideColumns[sideColumns.length - 1] >= 160) {
    fail(`the view shows the side room in columns ${sideColumns[0]}..${sideColumns[sideColumns.length - 1]}`);
  }
  await selectAt(page, 250, 448, `Wall 2 of room ${side}`);
  await page.click('[data-field="portal"]');
  await page.waitForFunction((r) => !/^wall \S+ \S+ [1-9]/m.test(window.roomwalkEditor.text().split('\nroom ')[r]),
    { timeout: 30000 }, Number(side));
  const walled = await playAndLook(page);
  const columns = differingColumns(open, walled);
  if (!columns.length) fail(`the side room's door does not show from the start (${open.pixels.filter(Boolean).length} lit pixels):\n${levelText}`);
  if (columns[columns.length - 1] >= open.width / 2) {
    fail(`the side room on the plan's left shows in columns ${columns[0]}..${columns[columns.length - 1]} of ${open.width}`);
  }
  if (problems.length) fail(problems.join('; '));
  console.log(`orientation: the side room on the left of the start's facing shows in columns ${columns[0]}..` +
    `${columns[columns.length - 1]} of ${open.width} in Play, ${sideColumns[0]}..${sideColumns[sideColumns.length - 1]} in the view`);
}

// A room of the courtyard set, its ceiling and floor on its sixth page,
// which the classic set lacks.
const PageSix = `roomwalk-level 1
title Page six
textures courtyard
start 128 192 1 0
room 0 128 6 6
wall 0 0 0 6
wall 256 0 0 5
wall 256 256 0 6
wall 0 256 0 6
`;

// A folder with a texture set of the site, for the native program.
function setFolder(o, name) {
  const dir = mkdtempSync(join(o.work, `${name}-`));
  for (const file of ['MYWALLS.DAT', 'GAMEPAL.DAT', 'SHADES.DAT']) copyFileSync(join(o.site, 'textures', name, file), join(dir, file));
  return dir;
}

// A level of the courtyard set opened from a file, checked and played with
// that set; a wall's texture chosen from the picker; the set changed by its
// control.
async function textures(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  const file = join(o.work, 'page-six.level');
  writeFileSync(file, PageSix);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('[data-action="open"]')]);
  await chooser.accept([file]);
  await page.waitForFunction(() => window.roomwalkEditor.textureSet() === 'courtyard', { timeout: 30000 });
  const levelText = await text(page);
  const said = await messages(page);
  const shownSet = await page.$eval('#texture-set', (e) => e.value);
  if (said.length || shownSet !== 'courtyard') fail(`a courtyard level opens with ${JSON.stringify(said)}, the set shown '${shownSet}'`);

  const dir = setFolder(o, 'courtyard');
  writeFileSync(join(dir, 'page-six.level'), levelText);
  const courtyard = withSiteSet(o, 'courtyard');
  const check = native(o, dir, ['--check-level', 'page-six.level'], courtyard);
  if (check.status !== 0 || check.stderr !== '') fail(`--check-level says (${check.status}): ${check.stderr}`);
  const played = await playAndLook(page);
  if (await page.evaluate(() => window.roomwalkExitCode) !== 0) fail('the courtyard level did not play');
  const run = native(o, dir, ['--headless', '--level', 'page-six.level', '--frames', '3', '--dump', 'last'], courtyard);
  if (run.status !== 0) fail(`the headless run failed (${run.status}): ${run.stderr}`);
  // Above the bottom line of text, which tells the frame rate of each run.
  const frame = readFileSync(join(dir, 'frame-000003.raw'));
  const view = 192 * played.width;
  const differs = played.pixels.findIndex((p, i) => i < view && p !== frame[i]);
  if (played.pixels.length !== frame.length || differs >= 0) {
    const rows = new Set(played.pixels.flatMap((p, i) => (i < view && p !== frame[i] ? [Math.floor(i / played.width)] : [])));
    fail(`Play's picture differs from the headless run's at pixel ${differs}, in rows ${[...rows]}`);
  }

  await page.click('[data-tool="select"]');
  await selectAt(page, 255, 128, 'Wall 2 of room 1');
  await page.click('[data-field="texture"]');
  await page.waitForSelector('#picker [data-page]', { timeout: 30000 });
  const pages = await page.$$eval('#picker [data-page]', (all) => all.map((b) => ({ n: b.dataset.page, picture: b.querySelector('img').src })));
  if (pages.map((p) => p.n).join() !== '1,2,3,4,5,6' || new Set(pages.map((p) => p.picture)).size !== 6) {
    fail(`the picker shows ${pages.length} pages, ${new Set(pages.map((p) => p.picture)).size} pictures: ${pages.map((p) => p.n)}`);
  }
  await page.click('#picker [data-page="3"]');
  await page.waitForFunction((t) => window.roomwalkEditor.text() !== t, { timeout: 30000 }, levelText);
  const picked = await text(page);
  if (picked !== levelText.replace('wall 256 0 0 5', 'wall 256 0 0 3')) fail(`page 3 picked for wall 2 gives:\n${picked}`);
  if (await page.$('#picker')) fail('the picker stays open after a page is picked');

  // The classic set lacks page 6: the checker says so, as the native one does.
  await page.select('#texture-set', 'classic');
  await page.waitForFunction(() => window.roomwalkEditor.textureSet() === 'classic', { timeout: 30000 });
  const classic = await text(page);
  const refused = await messages(page);
  const classicDir = nativeFolder(o);
  writeFileSync(join(classicDir, 'editor.level'), classic);
  const nativeCheck = native(o, classicDir, ['--check-level', 'editor.level']);
  if (lines(classic, 'textures').length || !refused.some((m) => /texture 6/.test(m)) ||
      JSON.stringify(refused) !== JSON.stringify(nativeCheck.stderr.split('\n').filter(Boolean))) {
    fail(`with the classic set the page says ${JSON.stringify(refused)}, --check-level ${nativeCheck.stderr}`);
  }
  if (problems.length) fail(problems.join('; '));
  console.log(`textures: a courtyard level with page 6 opened, checked and played as the headless program draws it; ` +
    `page 3 picked from ${pages.length} pictures; the classic set refuses page 6`);
}

// The plan's pixels of the colour that marks what is wrong.
async function faultPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('plan');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] === 0xff && data[i + 1] === 0x4d && data[i + 2] === 0x4d) ++n;
    return n;
  });
}

// Whether the element is shown whole inside the 1024x768 page.
async function shownInPage(page, selector) {
  return page.$eval(selector, (e) => {
    const box = e.getBoundingClientRect();
    return !e.hidden && box.width > 0 && box.left >= 0 && box.top >= 0 && box.right <= 1024 && box.bottom <= 768;
  });
}

// Messages in plain words where the person looks: the list, a click on a
// line, Play refused with its reason, a title with '#'.
async function messageCases(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  const noStart = TwoRooms.replace(/^start .*\n/m, '');
  const said = await editor(page, (t) => window.roomwalkEditor.load(t), noStart);
  if (said.length !== 1 || !/^editor\.level:\d+: the level has no start line$/.test(said[0])) fail(`a level without a start: ${said}`);
  const listed = await page.$$eval('#messages li', (items) => items.map((i) => i.textContent));
  if (listed.join() !== 'the level has no start line') fail(`the list shows ${JSON.stringify(listed)}`);
  // The missing start is no room's fault.
  if (await faultPixels(page)) fail('a level without a start marks a room');
  await page.click('#messages li');
  if (await page.$eval('[data-tool="start"]', (b) => b.getAttribute('aria-pressed')) !== 'true') fail('a click on "no start" does not take up the start tool');

  // Play with an error: refused, saying why, inside the page, whatever part
  // of the level the plan shows.
  await page.mouse.move(...Object.values(await at(page, 256, 128)));
  for (let i = 0; i < 5; ++i) await page.mouse.wheel({ deltaY: -400 });
  await page.click('[data-action="play"]');
  await page.waitForSelector('#refusal:not([hidden])', { timeout: 30000 });
  const reason = await page.$eval('#refusal', (e) => e.textContent);
  if (!/no start line/.test(reason) || !(await shownInPage(page, '#refusal'))) fail(`Play with an error shows '${reason}', in the page: ${await shownInPage(page, '#refusal')}`);
  if (await page.$eval('#editor', (e) => e.hidden)) fail('Play with an error left the plan');

  // A start outside its room: the start is marked, and the engine's own
  // refusal, had Play run, would name the same.
  await editor(page, (t) => window.roomwalkEditor.load(t), TwoRooms.replace(/^start .*$/m, 'start 700 128 1 0'));
  if (!(await faultPixels(page))) fail('a start outside its room is not marked');
  await page.click('[data-action="play"]');
  await page.waitForFunction(() => /not strictly inside room 1/.test(document.getElementById('refusal').textContent), { timeout: 30000 });
  if (!(await shownInPage(page, '#refusal'))) fail('the refusal of a start outside its room is not inside the page');

  await editor(page, (t) => window.roomwalkEditor.load(t), TwoRooms);
  const before = await text(page);
  await typeInto(page, '#title', 'Hash # sign');
  const title = await page.$eval('#refusal', (e) => (e.hidden ? '' : e.textContent));
  if (!/'#'/.test(title) || !(await shownInPage(page, '#refusal'))) fail(`a title with '#' gives '${title}'`);
  if ((await text(page)) !== before || (await page.$eval('#title', (e) => e.value)) !== '') fail(`a title with '#' was taken:\n${await text(page)}`);
  await typeInto(page, '#title', 'Hash sign');
  if (!lines(await text(page), 'title').includes('title Hash sign')) fail('a plain title after a refused one was not taken');
  if (problems.length) fail(problems.join('; '));
  console.log(`messages: listed in plain words, a click takes up the start tool, Play refused inside the page ('${reason}'), ` +
    `a title with '#' refused ('${title}')`);
}

// The portals of a level's text that lie on the line x = at (or y = at),
// each as the span it covers, sorted.
function portalsAlong(levelText, axis, at) {
  const [along, across] = axis === 'x' ? [1, 0] : [0, 1];
  return levelText.split('\nroom ').slice(1).flatMap((room) => {
    const walls = room.split('\n').filter((l) => l.startsWith('wall ')).map((l) => l.split(' ').slice(1).map(Number));
    return walls.flatMap((w, k) => {
      const end = walls[(k + 1) % walls.length];
      if (!w[2] || w[across] !== at || end[across] !== at) return [];
      return [`${Math.min(w[along], end[along])}..${Math.max(w[along], end[along])}`];
    });
  }).sort();
}

// The pointer's coordinates and the side's length shown; a room dragged
// along its neighbour keeps a door where they still meet; rooms copied and
// pasted at the pointer; an arrow key moves the selection by the grid step.
async function move(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, (t) => window.roomwalkEditor.load(t), TwoRooms);
  const pointer = () => page.$eval('#pointer', (e) => e.textContent);
  const corner = await at(page, 256, 128);
  await page.mouse.move(corner.x, corner.y);
  if ((await pointer()) !== 'x 256, y 128') fail(`the pointer at (256, 128) reads '${await pointer()}'`);
  await page.click('[data-tool="room"]');
  await clickAt(page, 32, 320);
  const end = await at(page, 224, 64);
  await page.mouse.move(end.x, end.y);
  if ((await pointer()) !== 'x 224, y 64; side 320') fail(`drawing from (32, 320) to (224, 64) reads '${await pointer()}'`);
  await page.keyboard.press('Escape');

  await page.click('[data-tool="select"]');
  const before = await text(page);
  await drag(page, await at(page, 384, 128), await at(page, 384, 256));
  const moved = await text(page);
  const level = await editor(page, () => window.roomwalkEditor.messages());
  if (level.length || !/wall 512 384 0 1/.test(moved) || /wall 512 0 /.test(moved)) fail(`room 2 dragged down by 128 gives ${level}:\n${moved}`);
  // The door is where the rooms still meet: x 256, y 128 to 256.
  if (portalsAlong(moved, 'x', 256).join() !== '128..256,128..256') fail(`the rooms moved apart by half keep no door of their shared half:\n${moved}`);
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction((t) => window.roomwalkEditor.text() !== t, { timeout: 30000 }, moved);
  const nudged = await text(page);
  if (!/wall 512 352 0 1/.test(nudged)) fail(`the arrow key up moved the room to:\n${nudged}`);
  await page.click('[data-action="undo"]');
  await page.click('[data-action="undo"]');
  if ((await text(page)) !== before) fail('undo does not take the moves back');

  // Both rooms copied, pasted with their north-west corner at (0, 256):
  // along the south sides of the rooms copied, which open onto them.
  await selectAt(page, 64, 200, 'Room 1');
  await page.keyboard.down('Shift');
  await selectAt(page, 400, 128, 'Rooms 1, 2');
  await page.keyboard.up('Shift');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  const place = await at(page, 0, 256);
  await page.mouse.move(place.x, place.y);
  await page.keyboard.down('Control');
  await page.keyboard.press('v');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => document.querySelector('#details h2')?.textContent === 'Rooms 3, 4', { timeout: 30000 });
  const pasted = await text(page);
  if (!pasted.includes('wall 0 512 0 1') || portalsAlong(pasted, 'y', 256).join() !== '0..256,0..256,256..512,256..512' ||
      (await messages(page)).length) {
    fail(`the two rooms pasted at (0, 256) give:\n${pasted}`);
  }
  if (problems.length) fail(problems.join('; '));
  console.log('move: the pointer and a side measured; a room dragged and moved by a key, its door kept; two rooms copied and pasted');
}

// A corridor drawn 16 units from a hall's corner, on a 16-unit grid: the
// hall is cut so that the door is a whole side without leaving a slice
// by the corner that the viewer cannot enter, and the checker has nothing
// to say.
async function doorway(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, () => window.roomwalkEditor.load('roomwalk-level 1\n'));
  await page.select('#grid-step', '16');
  await page.click('[data-tool="room"]');
  await clickCorners(page, [[0, 0], [512, 0], [512, 512], [0, 512], [0, 0]]);
  await clickCorners(page, [[512, 16], [768, 16], [768, 80], [512, 80], [512, 16]]);
  await clickCorners(page, [[768, 0], [1024, 0], [1024, 192], [768, 192], [768, 0]]);
  await page.click('[data-tool="start"]');
  await clickAt(page, 256, 256);
  const levelText = await text(page);
  const said = await messages(page);
  if (lines(levelText, 'room').length < 3 || said.length) fail(`the hall with a doorway by its corner: ${JSON.stringify(said)}\n${levelText}`);
  const dir = nativeFolder(o);
  writeFileSync(join(dir, 'doorway.level'), levelText);
  const check = native(o, dir, ['--check-level', 'doorway.level', '--strict']);
  if (check.status !== 0) fail(`--check-level --strict says: ${check.stderr}`);
  if (problems.length) fail(problems.join('; '));
  console.log(`doorway: a corridor by a hall's corner makes ${lines(levelText, 'room').length} rooms and no warning`);
}

// Waits for the view panel to draw the level as it is now.
async function viewDrawn(page, before) {
  await page.waitForFunction((n) => Number(document.getElementById('view').dataset.drawn) > n, { timeout: 30000 }, before);
  return editor(page, () => window.roomwalkEditor.viewFrame());
}

const drawings = (page) => page.$eval('#view', (e) => Number(e.dataset.drawn || 0));

// The camera tool moves the view; Play takes the player page's settings
// (detail, widescreen, the keys' acceleration) and starts from the start or
// from the camera; Esc comes back with the level unchanged.
async function settings(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  let before = await drawings(page);
  await editor(page, (t) => window.roomwalkEditor.load(t), TwoRooms);
  const fromStart = await viewDrawn(page, before);
  if (!fromStart || fromStart.pixels.length !== fromStart.width * fromStart.height) fail('the view shows no frame of the level');
  const levelText = await text(page);

  before = await drawings(page);
  await page.click('[data-tool="camera"]');
  const from = await at(page, 448, 128);
  await drag(page, from, { x: from.x - 60, y: from.y });
  const fromCamera = await viewDrawn(page, before);
  if (fromCamera.pixels.every((p, i) => p === fromStart.pixels[i])) fail('the camera placed in room 2 does not change the view');
  if ((await page.$eval('#view-from', (e) => e.textContent)) !== 'from the camera') fail('the view does not say it is from the camera');
  if ((await text(page)) !== levelText) fail('placing the camera changed the level');

  await page.select('#play-from', 'camera');
  await page.select('#play-detail', '2');
  await page.click('#play-widescreen');
  await page.click('#play-accelerate');
  await page.click('[data-action="play"]');
  await page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:'), { timeout: 30000 });
  const status = await page.evaluate(() => window.roomwalkStatusLine());
  const size = await page.$eval('#picture', (c) => [c.width, c.height]);
  if (!/^Room:2 .*X:448 Y:128 /.test(status)) fail(`Play from the camera starts at '${status}'`);
  if (size[1] !== 400 || size[0] <= 640) fail(`Play at detail 2, widescreen, draws a picture of ${size.join('x')}`);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.roomwalkDone && !document.getElementById('editor').hidden, { timeout: 30000 });
  if ((await text(page)) !== levelText) fail('playing from the camera changed the level');

  // The settings stay for the next Play, and the next opening of the page.
  await page.reload();
  await page.waitForFunction(() => window.roomwalkEditor !== undefined, { timeout: 30000 });
  const kept = await page.evaluate(() => ['play-detail', 'play-widescreen', 'play-accelerate'].map((id) => {
    const e = document.getElementById(id);
    return e.type === 'checkbox' ? e.checked : e.value;
  }));
  if (JSON.stringify(kept) !== '["2",true,false]') fail(`the play settings come back as ${JSON.stringify(kept)}`);
  // Without a camera, Play starts from the start.
  await page.click('[data-action="play"]');
  await page.waitForFunction(() => window.roomwalkStatusLine().startsWith('Room:'), { timeout: 30000 });
  const started = await page.evaluate(() => window.roomwalkStatusLine());
  if (!/^Room:1 .*X:128 Y:128 /.test(started)) fail(`Play without a camera starts at '${started}'`);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.roomwalkDone && !document.getElementById('editor').hidden, { timeout: 30000 });
  if (problems.length) fail(problems.join('; '));
  console.log(`settings: the view from the camera; Play from it at ${size.join('x')}: '${status.slice(0, 40)}'; the settings kept`);
}

// The lines of two texts that differ, as [before, after] pairs of a text
// whose lines are in the same places.
function changedLines(a, b) {
  const [x, y] = [a.split('\n'), b.split('\n')];
  if (x.length !== y.length) return [['(the texts differ in length)', '']];
  return x.flatMap((line, i) => (line === y[i] ? [] : [[line, y[i]]]));
}

// The pixel of the view's column x in the middle of those that show kind.
async function viewPixelOf(page, x, kind) {
  const found = await page.evaluate((px, k) => {
    const { height } = window.roomwalkEditor.viewFrame();
    const rows = [];
    for (let y = 0; y < height; ++y) if (window.roomwalkEditor.pick(px, y).kind === k) rows.push(y);
    return rows.length ? { x: px, y: rows[Math.floor(rows.length / 2)] } : null;
  }, x, kind);
  if (!found) fail(`the view's column ${x} shows no ${kind}`);
  return found;
}

// A long room: from its south end the view shows its north wall, its floor
// and its ceiling.
const LongRoom = `roomwalk-level 1
start 128 640 1 0
room 0 128 1 2
wall 0 0 0 1
wall 256 0 0 1
wall 256 768 0 1
wall 0 768 0 1
`;

// The view: a click on a wall selects it, ] gives it the next page (the
// saved file then differs at that wall alone), the wheel over the floor
// raises it, [ over the ceiling gives the previous page.
async function view(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  let before = await drawings(page);
  await editor(page, (t) => window.roomwalkEditor.load(t), LongRoom);
  const frame = await viewDrawn(page, before);
  const middle = Math.floor(frame.width / 2);
  // Facing north, the middle of the view shows the room's north wall, its first.
  const wallPixel = await viewPixelOf(page, middle, 'wall');
  const wallPick = await editor(page, (x, y) => window.roomwalkEditor.pick(x, y), wallPixel.x, wallPixel.y);
  if (wallPick.room !== 1 || wallPick.wall !== 1) fail(`the middle of the view shows ${JSON.stringify(wallPick)}`);
  const levelText = await text(page);
  const wallAt = await editor(page, (x, y) => window.roomwalkEditor.viewPagePoint(x, y), wallPixel.x, wallPixel.y);
  await page.mouse.click(wallAt.x, wallAt.y);
  await page.waitForFunction(() => document.querySelector('#details h2')?.textContent === 'Wall 1 of room 1', { timeout: 30000 });
  before = await drawings(page);
  await page.keyboard.press(']');
  const flipped = await viewDrawn(page, before);
  const afterFlip = await text(page);
  const flip = changedLines(levelText, afterFlip);
  if (JSON.stringify(flip) !== JSON.stringify([['wall 0 0 0 1', 'wall 0 0 0 2']])) fail(`] on the wall changed ${JSON.stringify(flip)}`);
  if (flipped.pixels.every((p, i) => p === frame.pixels[i])) fail('the view was not drawn again after the texture changed');
  // The saved file is the opened one changed at that wall alone.
  const downloads = mkdtempSync(join(o.work, 'downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('[data-action="save"]');
  const saved = changedLines(levelText, await waitForDownload(downloads, 'untitled.level'));
  if (JSON.stringify(saved) !== JSON.stringify(flip)) fail(`the saved file differs from the opened one at ${JSON.stringify(saved)}`);

  const floorPixel = await viewPixelOf(page, middle, 'floor');
  const floorAt = await editor(page, (x, y) => window.roomwalkEditor.viewPagePoint(x, y), floorPixel.x, floorPixel.y);
  await page.mouse.move(floorAt.x, floorAt.y);
  await page.mouse.wheel({ deltaY: -100 });
  await page.waitForFunction((t) => window.roomwalkEditor.text() !== t, { timeout: 30000 }, afterFlip);
  const raised = await text(page);
  const rise = changedLines(afterFlip, raised);
  if (JSON.stringify(rise) !== JSON.stringify([['room 0 128 1 2', 'room 32 96 1 2']])) fail(`the wheel over the floor changed ${JSON.stringify(rise)}`);

  const ceilingPixel = await viewPixelOf(page, middle, 'ceiling');
  const ceilingAt = await editor(page, (x, y) => window.roomwalkEditor.viewPagePoint(x, y), ceilingPixel.x, ceilingPixel.y);
  await page.mouse.move(ceilingAt.x, ceilingAt.y);
  await page.keyboard.press('[');
  await page.waitForFunction((t) => window.roomwalkEditor.text() !== t, { timeout: 30000 }, raised);
  const turned = changedLines(raised, await text(page));
  if (JSON.stringify(turned) !== JSON.stringify([['room 32 96 1 2', 'room 32 96 5 2']])) fail(`[ over the ceiling changed ${JSON.stringify(turned)}`);
  await page.screenshot({ path: join(o.work, 'editor-view.png') });
  if (problems.length) fail(problems.join('; '));
  console.log(`view: wall 1 of room 1 picked at ${wallPixel.x},${wallPixel.y} and given page 2 by ], the floor raised by the wheel, ` +
    'the ceiling given page 5 by [; the file saved after ] changed at that wall alone');
}

// Waits until the details show a heading that matches.
async function detailsShow(page, heading, what) {
  try {
    await page.waitForFunction((h) => new RegExp(h).test(document.querySelector('#details h2')?.textContent ?? ''),
      { timeout: 30000 }, heading.source);
  } catch (error) {
    fail(`${what} shows '${await page.$eval('#details h2', (e) => e.textContent)}', not ${heading}`);
  }
}

// The text once act has changed it, and the details have been built anew
// for the change (a timer that the change set, and so runs before this one).
async function changedBy(page, before, act) {
  await act();
  await page.waitForFunction((t) => window.roomwalkEditor.text() !== t, { timeout: 30000 }, before);
  await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
  return text(page);
}

function nativeCheck(o, name, levelText) {
  const dir = nativeFolder(o);
  writeFileSync(join(dir, name), levelText);
  const check = native(o, dir, ['--check-level', name]);
  if (check.status !== 0 || check.stderr !== '') fail(`--check-level of ${name} says (${check.status}): ${check.stderr}${check.stdout}`);
}

// Two halls with a door between them (rooms 1, 2 and 3 from west to east):
// the door room made a door, a switch put on the west hall's north wall, a
// thing of page 3 stood in the east hall, that hall darkened and given a
// sky, all by the mouse and the keys in the details and on the plan. The saved file is of version 2 with those lines, and the
// native checker takes it; with them taken away again it saves as version 1.
async function version2(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, () => window.roomwalkEditor.load('roomwalk-level 1\n'));
  await typeInto(page, '#title', 'Door test');
  await page.click('[data-tool="room"]');
  await clickCorners(page, [[0, 0], [256, 0], [256, 256], [0, 256], [0, 0]]);
  await clickCorners(page, [[256, 0], [288, 0], [288, 256], [256, 256], [256, 0]]);
  await clickCorners(page, [[288, 0], [544, 0], [544, 256], [288, 256], [288, 0]]);
  await page.click('[data-tool="start"]');
  await clickAt(page, 128, 128);
  const plain = await text(page);
  if (!plain.startsWith('roomwalk-level 1\n') || lines(plain, 'room').length !== 3) fail(`the three rooms drawn read:\n${plain}`);

  await page.click('[data-tool="select"]');
  await clickAt(page, 272, 200);
  await detailsShow(page, /^Room 2$/, 'a click inside the door room');
  let now = await changedBy(page, plain, () => page.click('[data-field="door"]'));
  if (!now.startsWith('roomwalk-level 2\n') || lines(now, 'door').join() !== 'door 2') fail(`the room made a door reads:\n${now}`);
  // The details are built anew for the door, its wait now open to typing.
  await page.waitForSelector('[data-field="door-wait"]:not([disabled])', { timeout: 30000 });
  now = await changedBy(page, now, () => typeInto(page, '[data-field="door-wait"]', 70));
  if (lines(now, 'door').join() !== 'door 2 4 70') fail(`the door's wait of 70 reads ${lines(now, 'door')}`);

  await clickAt(page, 128, 0);
  await detailsShow(page, /^Wall \d+ of room 1$/, 'a click on the west hall\'s north wall');
  const wall = Number((await page.$eval('#details h2', (e) => e.textContent)).split(' ')[1]);
  now = await changedBy(page, now, () => page.click('[data-field="switch"]'));
  if (lines(now, 'switch').join() !== `switch 1 ${wall} 2`) fail(`the wall made a switch reads ${lines(now, 'switch')}`);

  await page.click('[data-tool="thing"]');
  await detailsShow(page, /^New things$/, 'the thing tool');
  await page.click('[data-field="texture"]');
  await page.waitForSelector('#picker [data-page="3"]', { timeout: 30000 });
  await page.click('#picker [data-page="3"]');
  now = await changedBy(page, now, () => clickAt(page, 416, 128));
  if (lines(now, 'thing').join() !== 'thing 416 128 3 3') fail(`the thing placed reads ${lines(now, 'thing')}`);
  await detailsShow(page, /^New things$/, 'the thing tool, the thing placed');
  // The east hall darker, under a sky of page 4.
  await page.click('[data-tool="select"]');
  await clickAt(page, 480, 224);
  await detailsShow(page, /^Room 3$/, 'a click inside the east hall');
  now = await changedBy(page, now, () => typeInto(page, '[data-field="light"]', -40));
  now = await changedBy(page, now, () => page.click('[data-field="sky"]'));
  await page.waitForSelector('[data-field="sky-texture"]', { timeout: 30000 });
  await page.click('[data-field="sky-texture"]');
  await page.waitForSelector('#picker [data-page="4"]', { timeout: 30000 });
  now = await changedBy(page, now, () => page.click('#picker [data-page="4"]'));
  if (lines(now, 'light').join() !== 'light 3 -40' || lines(now, 'sky').join() !== 'sky 3 4') {
    fail(`the east hall's light and sky read ${lines(now, 'light')}, ${lines(now, 'sky')}`);
  }
  const found = await messages(page);
  if (found.length) fail(`the checker says of the level with a door: ${found.join('; ')}`);

  // The view from a camera in the east hall facing west has the thing in
  // its middle, and a click on it there selects it.
  await page.click('[data-tool="camera"]');
  const before = await drawings(page);
  await drag(page, await at(page, 512, 128), await at(page, 448, 128));
  const frame = await viewDrawn(page, before);
  const middle = { x: frame.width >> 1, y: frame.height >> 1 };
  const seen = await editor(page, (x, y) => window.roomwalkEditor.pick(x, y), middle.x, middle.y);
  if (seen.kind !== 'thing' || seen.thing !== 1) fail(`the view's middle shows ${JSON.stringify(seen)}, not thing 1`);
  await page.click('[data-tool="select"]');
  await clickAt(page, 128, 200);
  await detailsShow(page, /^Room 1$/, 'a click inside the west hall');
  // The side panel scrolled down to the room's sky; back up to the view.
  await page.$eval('#view', (e) => e.scrollIntoView({ block: 'nearest' }));
  const inView = await editor(page, (x, y) => window.roomwalkEditor.viewPagePoint(x, y), middle.x, middle.y);
  await page.mouse.click(inView.x, inView.y);
  await detailsShow(page, /^Thing 1$/, 'a click on the thing in the view');
  await page.click('[data-action="fit"]');
  await page.mouse.move(0, 0);
  await page.screenshot({ path: join(o.work, 'editor-version2.png') });

  const downloads = mkdtempSync(join(o.work, 'downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('[data-action="save"]');
  const saved = await waitForDownload(downloads, 'door-test.level');
  if (saved !== now) fail(`the saved file differs from the level:\n${saved}`);
  nativeCheck(o, 'door-test.level', saved);

  // The thing dragged, then taken away with the door and the switch.
  await page.click('[data-tool="select"]');
  now = await changedBy(page, now, async () => drag(page, await at(page, 416, 128), await at(page, 448, 192)));
  if (lines(now, 'thing').join() !== 'thing 448 192 3 3') fail(`the thing dragged reads ${lines(now, 'thing')}`);
  await detailsShow(page, /^Thing 1$/, 'the thing dragged');
  now = await changedBy(page, now, () => page.keyboard.press('Delete'));
  await clickAt(page, 128, 0);
  await detailsShow(page, /^Wall \d+ of room 1$/, 'the switch wall');
  now = await changedBy(page, now, () => page.click('[data-field="switch"]'));
  await clickAt(page, 272, 200);
  await detailsShow(page, /^Room 2$/, 'the door room');
  now = await changedBy(page, now, () => page.click('[data-field="door"]'));
  await clickAt(page, 480, 224);
  await detailsShow(page, /^Room 3$/, 'the east hall');
  now = await changedBy(page, now, () => typeInto(page, '[data-field="light"]', 0));
  now = await changedBy(page, now, () => page.click('[data-field="sky"]'));
  if (now !== plain) fail(`without them the level reads:\n${now}\nnot as drawn:\n${plain}`);
  const plainDownloads = mkdtempSync(join(o.work, 'downloads-'));
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: plainDownloads });
  await page.click('[data-action="save"]');
  const savedPlain = await waitForDownload(plainDownloads, 'door-test.level');
  if (savedPlain !== plain || !savedPlain.startsWith('roomwalk-level 1\n')) fail(`the level without them saved as:\n${savedPlain}`);
  nativeCheck(o, 'plain.level', savedPlain);
  if (problems.length) fail(problems.join('; '));
  console.log(`version2: door 2 4 70, switch 1 ${wall} 2, thing 416 128 3 3, light 3 -40 and sky 3 4 saved as version 2 ` +
    'and checked natively; the thing picked in the view; ' +
    'without them saved as version 1');
}

// The line under the checker, the view's note and the share box's note:
// what the page tells a newcomer at each step.
const noteOf = (page, selector) => page.$eval(selector, (e) => e.textContent);

// The wall lines of room n (from 1) of a level's text.
function wallsOf(levelText, n) {
  const rooms = levelText.split('\nroom ').slice(1);
  return rooms[n - 1].split('\n').filter((l) => l.startsWith('wall '));
}

// A newcomer's first world, by the mouse and the keys: what the page says
// before there is a room and a start; the start's angle typed past a turn;
// two halls under one sky (the second room ticked takes the sky already
// chosen, not its ceiling); a hall's walls given one page at once, and a
// door's with its faces; a switch on a lift's wall starting that lift, and
// one by the door that door, each named in its menu; a page chosen with the
// thing tool going to the next thing, not the one just placed; ] over the
// view while a number field has the keyboard; the view in sight with the
// details scrolled; and a share link served from this machine saying that
// it works only here. The native checker takes the level.
async function firstWorld(o, browser, base) {
  const { page, problems } = await openEditor(browser, base + 'edit.html');
  await editor(page, () => window.roomwalkEditor.load('roomwalk-level 1\n'));
  const say = async (selector, pattern, when) => {
    const shown = await noteOf(page, selector);
    if (!pattern.test(shown)) fail(`${when}, ${selector} says '${shown}', not ${pattern}`);
  };
  await say('#summary', /^To begin: click the corners of a room/, 'on an empty level');
  await say('#view-note', /draw a room with the Room tool/, 'on an empty level');
  await page.select('#texture-set', 'keep');
  await page.click('[data-tool="room"]');
  // West hall (room 1), the door (room 2), east hall (room 3), and a lift
  // (room 4) along the east hall's south side.
  await clickCorners(page, [[0, 0], [256, 0], [256, 256], [0, 256], [0, 0]]);
  await say('#summary', /^Next: the Start tool/, 'with a room and no start');
  await say('#pointer', /^x 0, y 0$/, 'with the room closed at its first corner');
  await say('#view-note', /^Place the start with the Start tool/, 'with a room and no start');
  await clickCorners(page, [[256, 0], [288, 0], [288, 256], [256, 256], [256, 0]]);
  await clickCorners(page, [[288, 0], [544, 0], [544, 256], [288, 256], [288, 0]]);
  await clickCorners(page, [[288, 256], [544, 256], [544, 384], [288, 384], [288, 256]]);
  let now = await text(page);
  if (lines(now, 'room').length !== 4) fail(`the four rooms drawn read:\n${now}`);
  await page.click('[data-tool="start"]');
  now = await changedBy(page, now, () => clickAt(page, 128, 128));
  await say('#view-note', /^A click selects/, 'once the start is placed');
  // An angle typed past a whole turn is the same angle within one.
  for (const [typed, angle] of [[320, 64], [-64, 192], [0, 0]]) {
    now = await changedBy(page, now, () => typeInto(page, '[data-field="angle"]', typed));
    if (lines(now, 'start').join() !== `start 128 128 1 ${angle}`) fail(`the angle ${typed} typed gives ${lines(now, 'start')}`);
  }

  await page.click('[data-tool="select"]');
  await selectAt(page, 64, 200, 'Room 1');
  now = await changedBy(page, now, () => page.click('[data-field="sky"]'));
  await page.waitForSelector('[data-field="sky-texture"]', { timeout: 30000 });
  await page.click('[data-field="sky-texture"]');
  await page.waitForSelector('#picker [data-page="10"]', { timeout: 30000 });
  now = await changedBy(page, now, () => page.click('#picker [data-page="10"]'));
  await selectAt(page, 500, 200, 'Room 3');
  now = await changedBy(page, now, () => page.click('[data-field="sky"]'));
  if (lines(now, 'sky').join() !== 'sky 1 10,sky 3 10') fail(`the second room ticked has the sky ${lines(now, 'sky')}`);
  await page.click('[data-field="walls-texture"]');
  await page.waitForSelector('#picker [data-page="3"]', { timeout: 30000 });
  now = await changedBy(page, now, () => page.click('#picker [data-page="3"]'));
  const eastWalls = wallsOf(now, 3);
  if (eastWalls.length !== 4 || eastWalls.some((w) => !w.endsWith(' 3'))) fail(`the east hall's walls given page 3 read ${eastWalls}`);

  await selectAt(page, 272, 128, 'Room 2');
  now = await changedBy(page, now, () => page.click('[data-field="door"]'));
  // The door's page goes on its faces too, the walls of the halls into it,
  // which are what a closed door shows.
  await page.waitForFunction(() => /door/.test(document.querySelector('[data-field="walls-texture"]')?.closest('label')
    .textContent), { timeout: 30000 });
  await page.click('[data-field="walls-texture"]');
  await page.waitForSelector('#picker [data-page="5"]', { timeout: 30000 });
  now = await changedBy(page, now, () => page.click('#picker [data-page="5"]'));
  const faces = [1, 3].map((r) => wallsOf(now, r).find((w) => w.split(' ')[3] === '2'));
  if (wallsOf(now, 2).some((w) => !w.endsWith(' 5')) || faces.some((w) => !w.endsWith(' 5'))) {
    fail(`the door given page 5 reads ${wallsOf(now, 2)}, its faces ${faces}`);
  }
  await selectAt(page, 416, 320, 'Room 4');
  now = await changedBy(page, now, () => page.click('[data-field="lift"]'));
  await page.waitForSelector('[data-field="trigger"]:not([disabled])', { timeout: 30000 });
  now = await changedBy(page, now, () => page.click('[data-field="trigger"]'));
  // The switches: on the lift's south wall, and on the west hall's north
  // wall, nearer the door than the lift.
  for (const [x, y, heading, target] of [[416, 384, /^Wall \d of room 4$/, 4], [128, 0, /^Wall \d of room 1$/, 2]]) {
    await clickAt(page, x, y);
    await detailsShow(page, heading, `a click on the wall at (${x}, ${y})`);
    const wall = Number((await page.$eval('#details h2', (e) => e.textContent)).split(' ')[1]);
    now = await changedBy(page, now, () => page.click('[data-field="switch"]'));
    const room = heading.source.slice(-2, -1);
    if (!lines(now, 'switch').includes(`switch ${room} ${wall} ${target}`)) {
      fail(`the switch on wall ${wall} of room ${room} reads ${lines(now, 'switch')}, not one starting room ${target}`);
    }
    const menu = await page.$eval('[data-field="switch-target"]', (e) => [...e.options].map((o) => o.textContent));
    if (menu.join() !== 'room 2: door,room 4: lift 0..64') fail(`the switch's menu offers ${menu}`);
  }

  await page.click('[data-tool="thing"]');
  await detailsShow(page, /^New things$/, 'the thing tool');
  await page.click('[data-field="texture"]');
  await page.waitForSelector('#picker [data-page="6"]', { timeout: 30000 });
  await page.click('#picker [data-page="6"]');
  now = await changedBy(page, now, () => clickAt(page, 64, 192));
  await detailsShow(page, /^New things$/, 'the thing tool, a thing placed');
  await say('#details', /Thing 1 placed/, 'once a thing is placed');
  await page.click('[data-field="texture"]');
  await page.waitForSelector('#picker [data-page="7"]', { timeout: 30000 });
  await page.click('#picker [data-page="7"]');
  await page.waitForFunction(() => document.querySelector('[data-field="texture"]')?.textContent === '7', { timeout: 30000 });
  if ((await text(page)) !== now) fail('a page chosen with the thing tool changed the thing just placed');
  now = await changedBy(page, now, () => clickAt(page, 192, 192));
  if (lines(now, 'thing').join() !== 'thing 64 192 1 6,thing 192 192 1 7') fail(`the things placed read ${lines(now, 'thing')}`);

  // ] over a wall in the view, the floor field still holding the keyboard.
  await page.click('[data-tool="select"]');
  await selectAt(page, 128, 232, 'Room 1');
  await page.$eval('#side', (e) => { e.scrollTop = 0; });
  await page.click('[data-field="floor"]');
  const frame = await editor(page, () => window.roomwalkEditor.viewFrame());
  const wallPixel = await viewPixelOf(page, frame.width >> 1, 'wall');
  const seen = await editor(page, (x, y) => window.roomwalkEditor.pick(x, y), wallPixel.x, wallPixel.y);
  const inView = await editor(page, (x, y) => window.roomwalkEditor.viewPagePoint(x, y), wallPixel.x, wallPixel.y);
  await page.mouse.move(inView.x, inView.y);
  const textureOf = (levelText) => Number(wallsOf(levelText, seen.room)[seen.wall - 1].split(' ')[4]);
  const was = textureOf(now);
  try {
    now = await changedBy(page, now, () => page.keyboard.press(']'));
  } catch (error) {
    fail(`] over wall ${seen.wall} of room ${seen.room} in the view, the floor field holding the keyboard, changed nothing`);
  }
  if (textureOf(now) !== was % 10 + 1) fail(`] over wall ${seen.wall} of room ${seen.room} gave page ${textureOf(now)}, not ${was % 10 + 1}`);

  // The details scrolled to their end leave the view in sight.
  await page.$eval('#side', (e) => { e.scrollTop = e.scrollHeight; });
  const shown = await page.$eval('#view', (e) => {
    const box = e.getBoundingClientRect();
    const side = document.getElementById('side').getBoundingClientRect();
    return box.top >= side.top - 1 && box.bottom <= innerHeight;
  });
  if (!shown) fail('with the details scrolled down the view is out of sight');
  const cameraChoice = await page.$eval('#play-from [value="camera"]', (e) => e.textContent);
  if (!/none placed/.test(cameraChoice)) fail(`without a camera Play offers '${cameraChoice}'`);

  await page.click('[data-action="share"]');
  await page.waitForFunction(() => document.getElementById('share-note').textContent !== '', { timeout: 30000 });
  await say('#share-note', /this computer: a friend elsewhere needs the site on a web server/, 'a link from 127.0.0.1');
  if ((await messages(page)).length) fail(`the checker says of the first world: ${(await messages(page)).join('; ')}`);
  const dir = nativeFolder(o);
  writeFileSync(join(dir, 'first.level'), now);
  const check = native(o, dir, ['--check-level', 'first.level'], withSiteSet(o, 'keep'));
  if (check.status !== 0 || check.stderr !== '') fail(`--check-level of the first world says (${check.status}): ${check.stderr}`);
  if (problems.length) fail(problems.join('; '));
  console.log(`first world: ${lines(now, 'room').length} rooms, ${lines(now, 'switch').join(', ')}, ` +
    `${lines(now, 'sky').join(', ')}, ${lines(now, 'thing').join(', ')}; ${check.stdout.trim()}`);
}

const cases = { draw, files, shape, orientation, textures, messages: messageCases, move, doorway, settings, view, version2,
  'first-world': firstWorld };

await runCase('editor_test.mjs', cases, (o) => {
  mkdirSync(join(o.site, 'test'), { recursive: true });
  copyFileSync(join(here, 'editor-walk.script'), join(o.site, 'test', 'editor-walk.script'));
});
