//# allFunctionsCalledOnLoad
// The player page: runs the level that its address or a dropped file names,
// shows the picture and the exit report.
import { DataFileError, EngineRunner, fileName, TestParameters, UsageError } from './engine_runner.js';
import { DisplayChoices } from './picture_display.js';
import { decodeLevel, levelData, plainTitle, shareLink } from './share_link.js';

const stage = document.getElementById('stage');
const report = document.getElementById('report');
const consoleView = document.getElementById('console');
const errorsView = document.getElementById('errors');

const query = new URLSearchParams(location.search);
const PlainName = /^[A-Za-z0-9_-]+$/;
const MaxLevelBytes = 1 << 20;
const noticeView = document.getElementById('notice');

let runParameters = [];  // [name, value] pairs for the engine
let notes = '';  // said before the run starts, such as a level's set not found

const uncapped = document.getElementById('uncapped');

// ?display=2d shows the picture on a 2D canvas rather than through WebGL2.
const display = query.get('display') ?? DisplayChoices[0];
const runner = new EngineRunner(document.getElementById('picture'), {
  display,
  onCanvas: takeCanvas,
  uncapped: () => uncapped.checked,
  onShow: () => { report.hidden = true; },
  onEnd: ({ transcript, errors }) => showReport(transcript, errors),
});

// The transcript as a text screen shows it: a carriage return goes back to
// the start of the line, and what follows overwrites what was there.
function screenText(text) {
  return text.split('\n').map((line) => line.replace(/\r$/, '').split('\r')
    .reduce((shown, part) => part + shown.slice(part.length), '')).join('\n');
}

function showReport(transcript, errors) {
  consoleView.textContent = screenText(transcript);
  errorsView.textContent = errors;
  errorsView.hidden = errors === '';
  report.hidden = false;
  document.getElementById('again').focus();
}

// A level's title as its text gives it, for naming a shared level.
function titleOf(text) {
  const line = text.split('\n').map((l) => l.split('#')[0].trim()).find((l) => /^title[ \t]/.test(l));
  return line ? plainTitle(line.slice(5).trim()) : '';
}

// The level in the address's fragment, put in the working directory as
// shared/TITLE: its path, or {error}.
async function sharedLevel(data) {
  let text;
  try {
    text = await decodeLevel(data);
  } catch (error) {
    return { error: `roomwalk: the address's #level= holds no level (${error.message})`, code: DataFileError };
  }
  const title = titleOf(text);
  const path = 'shared/' + (/^\.*$/.test(title) ? 'untitled' : title.replace(/\//g, '_'));
  runner.makeFolder('/shared');
  runner.writeFile('/' + path, new TextEncoder().encode(text));
  showShared(title, data);
  return { path };
}

// A shared level's title in the header, and the way to the editor with the
// same level open (edit.html#level=DATA opens it there).
function showShared(title, data) {
  document.getElementById('shared-title').textContent = title || 'untitled';
  document.getElementById('edit-shared').href = new URL(`edit.html#level=${data}`, location.href).href;
  document.getElementById('shared').hidden = false;
}

// The set that ?textures= names, else the one that the level's textures line
// names when the site has it, else the generated one. Returns {error, code}
// for a bad ?textures= or a set that cannot be fetched, else null. A played
// run starts before the set's sounds have come; a test run's mix is the
// native program's, so it waits for them.
async function chooseTextures(levelPath, soundsLater) {
  const when = { soundsLater };
  notes = '';
  if (query.has('textures')) {
    const name = query.get('textures');
    if (!PlainName.test(name)) {
      return { error: `roomwalk: a texture set's name is letters, digits, - and _ (got '${name}')`, code: UsageError };
    }
    const problem = await runner.loadTextureSet(name, when);
    return problem ? { error: `roomwalk: this site has no texture set '${name}'`, code: UsageError } : null;
  }
  const named = levelPath ? runner.levelTextures(levelPath) : '';
  if (named && PlainName.test(named) && !await runner.loadTextureSet(named, when)) return null;
  if (named) {
    notes = `roomwalk: ${levelPath}: the texture set '${named}' that the level names is not on this site;` +
      ' running on with classic';
  }
  const problem = await runner.fetchData(when);
  return problem ? { error: problem, code: DataFileError } : null;
}

// The files and parameters of the run, or the line and exit code of the
// first failure.
async function prepareRun() {
  const parameters = [];
  if (!DisplayChoices.includes(display)) {
    return { error: `roomwalk: the parameter display is ${DisplayChoices.join(' or ')} (got '${display}')`, code: UsageError };
  }
  let levelPath = null;
  const shared = levelData(location.hash);
  if (shared !== null) {
    const level = await sharedLevel(shared);
    if (level.error) return level;
    levelPath = level.path;
  } else if (query.has('level')) {
    const name = query.get('level');
    if (!PlainName.test(name)) {
      return { error: `roomwalk: a level name is letters, digits, - and _ (got '${name}')`, code: UsageError };
    }
    runner.makeFolder('/levels');
    const problem = await runner.fetchInto(`levels/${name}.level`, `/levels/${name}.level`);
    if (problem) return { error: problem, code: DataFileError };
    levelPath = `levels/${name}.level`;
  }
  if (levelPath) parameters.push(['level', levelPath]);
  const refused = await chooseTextures(levelPath, !TestParameters.some((name) => query.has(name)));
  if (refused) return refused;
  if (query.has('script')) {
    // An empty one is refused by the engine as the command line's is.
    const url = query.get('script');
    const path = url ? 'scripts/' + fileName(url) : '';
    runner.makeFolder('/scripts');
    const problem = url ? await runner.fetchInto(url, '/' + path) : '';
    if (problem) return { error: problem, code: UsageError };
    parameters.push(['script', path]);
  }
  for (const name of ['frames', 'ticks-per-pass', 'detail', 'acceleration']) {
    if (query.has(name)) parameters.push([name, query.get(name)]);
  }
  // A widescreen picture takes the stage's shape, with the classic picture's
  // tall pixels (its 200 rows shown as 240).
  if (query.get('widescreen') === '1') {
    const shape = stageShape();
    parameters.push(['aspect', `${shape.w}:${shape.h}`]);
  }
  return { parameters };
}

// The stage's shape, as a display shape from 4:3 to 32:9 in whole numbers.
function stageShape() {
  const w = Math.max(stage.clientWidth, 1), h = Math.max(stage.clientHeight, 1);
  const ratio = Math.min(Math.max(w / h, 4 / 3), 32 / 9);
  return { w: Math.round(ratio * 90), h: 90 };
}

function start() {
  report.hidden = true;
  // Said over the picture, as the run goes on.
  noticeView.textContent = notes;
  noticeView.hidden = notes === '';
  runner.start(runParameters);
  // As the window's title: the level's title when it has one.
  const title = runner.levelTitle();
  document.title = title ? `roomwalk - ${title}` : 'roomwalk';
}

// A line over the picture that leaves the run as it is.
function notice(text) {
  noticeView.textContent = text;
  noticeView.hidden = false;
}

async function runDroppedLevel(file) {
  const name = fileName(file.name);
  // Refused before it is read, and before the run under way is given up.
  if (file.size > MaxLevelBytes) {
    notice(`roomwalk: ${file.name} is no level file: it is larger than the 1 MiB that a level file may hold`);
    return;
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    notice(`roomwalk: ${file.name} cannot be read: ${error.message}`);
    return;
  }
  noticeView.hidden = true;
  runner.abandon();
  runner.makeFolder('/dropped');
  runner.writeFile('/dropped/' + name, bytes);
  runParameters = [['level', 'dropped/' + name]];
  const refused = await chooseTextures('dropped/' + name, true);
  if (refused) {
    runner.refuse(refused.error, refused.code);
    return;
  }
  start();
  offerShareLink(new TextDecoder().decode(bytes));
}

// A link to this page that holds the dropped level itself; a click copies it.
async function offerShareLink(text) {
  const share = document.getElementById('share');
  try {
    share.href = await shareLink(text, 'index.html', location.href);
    share.hidden = false;
  } catch (error) {
    share.hidden = true;  // a browser without CompressionStream
  }
}

// A choice of the menus opens the page on it, keeping the other choice.
function openChoice(name, value) {
  const choice = new URLSearchParams();
  for (const kept of ['level', 'textures']) {
    const chosen = kept === name ? value : query.get(kept);
    if (chosen) choice.set(kept, chosen);
  }
  const search = choice.toString();
  location.href = location.pathname + (search ? '?' + search : '');
}

// The texture set menu: the site's sets; without a choice, the level's own.
async function fillTexturesMenu() {
  const menu = document.getElementById('textures');
  try {
    const response = await fetch('textures/names.txt');
    if (!response.ok) return;
    for (const name of (await response.text()).split('\n')) {
      if (PlainName.test(name)) menu.add(new Option(name, name));
    }
  } catch (error) {
    return;
  }
  menu.value = query.get('textures') || '';
  menu.addEventListener('change', () => openChoice('textures', menu.value));
}

// The level menu: the site's levels, the one in the address chosen; a
// choice opens the page on that level.
async function fillLevelMenu() {
  const menu = document.getElementById('level');
  try {
    const response = await fetch('levels/names.txt');
    if (!response.ok) return;
    for (const name of (await response.text()).split('\n')) {
      if (!PlainName.test(name) || name === 'builtin') continue;
      menu.add(new Option(name, name));
    }
  } catch (error) {
    return;  // no menu beyond the built-in level
  }
  if (levelData(location.hash) !== null) {
    const shared = new Option('shared level', '#shared');
    shared.disabled = true;
    menu.add(shared, 0);
    menu.value = '#shared';
  } else {
    menu.value = query.get('level') || '';
  }
  menu.addEventListener('change', () => openChoice('level', menu.value));
}

document.getElementById('again').addEventListener('click', start);
document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().then(() => runner.canvas.focus(), () => {});
});
let saved = 0;
document.getElementById('save').addEventListener('click', () => {
  runner.canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = `roomwalk-${String(++saved).padStart(4, '0')}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }, 'image/png');
  runner.canvas.focus();
});
// The picture's own listeners, again on a canvas that takes its place.
function takeCanvas(canvas) {
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}
takeCanvas(runner.canvas);
stage.addEventListener('dragover', (event) => {
  event.preventDefault();
  stage.classList.add('dropping');
});
stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
stage.addEventListener('drop', (event) => {
  event.preventDefault();
  stage.classList.remove('dropping');
  const file = event.dataTransfer.files[0];
  if (file) runDroppedLevel(file);
});
// A link of another level pasted into the address changes only the fragment.
window.addEventListener('hashchange', () => location.reload());

uncapped.checked = query.get('uncapped') === '1';
uncapped.addEventListener('change', () => runner.canvas.focus());
document.getElementById('share').addEventListener('click', (event) => {
  if (!navigator.clipboard) return;  // the link then opens as links do
  event.preventDefault();
  const share = event.currentTarget;
  navigator.clipboard.writeText(share.href).then(() => { share.textContent = 'Link copied'; }, () => {});
});
// For the touch controls: a held pointer's motion, in pixels.
window.roomwalkTouchMotion = (dx, dy) => runner.touchMotion(dx, dy);
// The keys' acceleration: from the address, changed at once by the box,
// and kept for the next start.
const accelerate = document.getElementById('accelerate');
accelerate.checked = !['0', 'false', 'off', 'no'].includes(query.get('acceleration'));
accelerate.addEventListener('change', () => {
  const value = accelerate.checked ? '1' : '0';
  runParameters = runParameters.filter(([name]) => name !== 'acceleration').concat([['acceleration', value]]);
  runner.setAcceleration(accelerate.checked);
  query.set('acceleration', value);
  history.replaceState(null, '', location.pathname + '?' + query.toString() + location.hash);
  runner.canvas.focus();
});

// The sound: on unless the address says sound=0, at the header's volume.
const soundBox = document.getElementById('sound');
const volume = document.getElementById('volume');
soundBox.checked = !['0', 'false', 'off', 'no'].includes(query.get('sound'));
runner.speaker.setOn(soundBox.checked);
soundBox.addEventListener('change', () => {
  runner.speaker.setOn(soundBox.checked);
  query.set('sound', soundBox.checked ? '1' : '0');
  history.replaceState(null, '', location.pathname + '?' + query.toString() + location.hash);
  runner.canvas.focus();
});
volume.addEventListener('input', () => runner.speaker.setVolume(Number(volume.value)));

// The menus are filled once the run has started (and drawn its first
// frame), or failed to: their fetches wait behind it.
runner.load().then(async () => {
  const prepared = await prepareRun();
  if (prepared.error) {
    runner.refuse(prepared.error, prepared.code);
    return;
  }
  runParameters = prepared.parameters;
  start();
}).finally(() => {
  fillLevelMenu();
  fillTexturesMenu();
});
