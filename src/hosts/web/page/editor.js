// The level editor page: the plan and its tools, the checker's lines, undo
// and redo, files, share links and play, and window.roomwalkEditor for tests.
import { showDetails } from './details_panel.js';
import { EngineRunner } from './engine_runner.js';
import { LevelHistory } from './level_history.js';
import { MaxLevelBytes, takeInLevel, tooLarge } from './level_intake.js';
import { emptyLevel, fileNameOf, readLevel, writeLevel } from './level_text.js';
import { PlanTools } from './plan_tools.js';
import { PlanView } from './plan_view.js';
import { roomAt } from './level_edits.js';
import { playParameters, restorePlaySettings, watchPlaySettings } from './play_settings.js';
import { copyRooms, pasteRooms } from './room_moves.js';
import { moveFloorOrCeiling, turnTexture } from './surface_edits.js';
import { ViewPanel } from './view_panel.js';
import { namedBy as namedByLine, plainMessage } from './checker_lines.js';
import { decodeLevel, levelData, shareLink } from './share_link.js';
import { TextureSets } from './texture_sets.js';
import { WorkStore } from './work_store.js';

const TitleRefused = /[^ -"$-~]/;  // printable ASCII but '#', which would start a comment

const $ = (selector) => document.querySelector(selector);
const planCanvas = $('#plan');
const view = new PlanView(planCanvas);
const runner = new EngineRunner($('#picture'), { onEnd: backFromPlay });
const sets = new TextureSets(runner);
const viewPanel = new ViewPanel($('#view'), runner, sets, showViewNote);
let viewReady = false;
let viewPointer = null;  // the view's pixel under the pointer
const work = new LevelHistory(emptyLevel(), afterChange);
let written = { level: null, text: '', lines: [] };
let checked = { text: null, messages: [], lines: [] };
let playing = false;
const store = new WorkStore({ onProblem: (text) => note(text), onOtherTab: (text) => tookFromOtherTab(text) });

// A line about the work itself (not kept, not opened, changed elsewhere),
// shown until the next such line.
function note(text) {
  let line = $('#work-note');
  if (!line) {
    line = document.createElement('p');
    line.id = 'work-note';
    line.setAttribute('role', 'status');
    const beside = $('#left-out');
    if (beside) beside.after(line);
    else document.body.append(line);
  }
  line.hidden = !text;
  line.textContent = text || '';
}

function tookFromOtherTab(text) {
  if (text === currentText()) return;
  if (load(text, { what: 'The level from another tab' }) !== null) {
    note('The level was changed in another tab: this tab now shows that version, and Undo brings back the one it showed.');
  }
}

// The level's text as saving writes it, and the checker's lines for it.
function currentText() {
  // A change replaces the level with a changed copy: the same level, the same text.
  if (written.level !== work.level) written = { level: work.level, ...writeLevel(work.level) };
  const { text, lines } = written;
  if (text !== checked.text && runner.engine) {
    sets.use(sets.setFor(work.level));
    checked = { text, messages: runner.checkLevel(text), lines };
  }
  return text;
}

function messages() {
  currentText();
  return [...checked.messages];
}

// What a checker's line for the current text names.
function namedBy(message) {
  return namedByLine(message, checked.lines);
}

const tools = new PlanTools(view, {
  level: () => work.level,
  change: (edit) => change(edit),
  redraw: () => redraw(),
  select: (selection) => select(selection),
  refuse: (refusal) => showRefusal(refusal),
  hint: (text) => {
    $('#hint').textContent = text;
    scheduleDetails();
  },
  pointer: (text) => { $('#pointer').textContent = text; },
  placeCamera: (camera) => {
    tools.camera = camera;
    updateView();
    redraw();
  },
  faults: () => {
    const named = messages().map(namedBy).filter(Boolean);
    return { rooms: new Set(named.flatMap((n) => n.rooms || [n.room]).filter(Boolean)), start: named.some((n) => n.start) };
  },
});

function change(edit) {
  const result = work.change(edit);
  if (result.refused) {
    showRefusal(result);
    scheduleDetails();  // a field or box of the refused change shows the level's value again
  }
  return result;
}

function afterChange() {
  const text = currentText();
  store.save(text);
  tools.levelChanged();
  showRefusal(null);
  showChecks();
  scheduleDetails();
  updateButtons();
  updateView();
  redraw();
}

// The level's text with the camera for its start, in the room it stands
// in; null without a camera. A camera that the change left outside every
// room goes.
function cameraText() {
  const camera = tools.camera;
  const room = camera && roomAt(work.level, camera);
  if (camera && !room) tools.camera = null;
  if (!room) return null;
  return writeLevel({ ...work.level, start: { x: camera.x, y: camera.y, room, angle: camera.angle } }).text;
}

function updateView() {
  if (!viewReady) return;
  const text = cameraText();
  $('#view-from').textContent = text ? 'from the camera' : 'from the start';
  // A camera chosen for Play but not placed (it is not kept with the
  // level) says so rather than look chosen: Play then starts at the start.
  const cameraChoice = $('#play-from').querySelector('[value="camera"]');
  cameraChoice.disabled = !text;
  cameraChoice.textContent = text ? 'the camera' : 'the camera (none placed: the start)';
  viewPanel.show(text || currentText(), sets.setFor(work.level), (text && tools.camera) || work.level.start);
}

// Why the view is empty, in words that say what to do where the level is
// only unfinished: no room yet, or no start.
function viewProblem(problem) {
  const level = work.level;
  if (!level.rooms.length) return 'Nothing to show yet: draw a room with the Room tool (R).';
  if (!level.start && !tools.camera) return 'Place the start with the Start tool (T): the view shows the level from there.';
  return `Not drawn: ${plainMessage(problem).text}`;
}

function showViewNote(problem) {
  $('#view-note').textContent = problem ? viewProblem(problem)
    : 'A click selects a wall, floor or ceiling; over one, [ and ] change its texture and the wheel moves a floor or ceiling.';
  $('#view').dataset.drawn = String(viewPanel.drawn);
}

// What the view shows under the pointer: {kind, room, wall}, or null.
function surfaceUnderPointer() {
  const pick = viewPointer && viewPanel.pick(viewPointer.x, viewPointer.y);
  return pick && pick.room ? pick : null;
}

// A click on a wall, floor, ceiling or thing of the view selects it (a
// floor or ceiling, its room) in the plan and the details.
function selectSurface(pick) {
  if (pick?.kind === 'wall') select({ room: pick.room, wall: pick.wall - 1 });
  else if (pick?.kind === 'floor' || pick?.kind === 'ceiling') select({ rooms: [pick.room] });
  else if (pick?.kind === 'thing' && work.level.things[pick.thing - 1]) select({ thing: pick.thing - 1 });
}

function flipTexture(pick, by) {
  change((l) => turnTexture(l, pick, sets.pageCount(sets.setFor(work.level)), by));
}

function moveSurface(pick, up) {
  change((l) => moveFloorOrCeiling(l, pick, up ? tools.gridStep : -tools.gridStep));
}

function wireView() {
  const canvas = $('#view');
  canvas.addEventListener('mousemove', (event) => { viewPointer = viewPanel.pixelAt(event.clientX, event.clientY); });
  canvas.addEventListener('mouseleave', () => { viewPointer = null; });
  canvas.addEventListener('click', (event) => {
    const at = viewPanel.pixelAt(event.clientX, event.clientY);
    selectSurface(at && viewPanel.pick(at.x, at.y));
  });
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    viewPointer = viewPanel.pixelAt(event.clientX, event.clientY);
    const pick = surfaceUnderPointer();
    if ((pick?.kind === 'floor' || pick?.kind === 'ceiling') && event.deltaY !== 0) moveSurface(pick, event.deltaY < 0);
  }, { passive: false });
}

function redraw() {
  tools.draw();
  placeRefusal();
}

let refusal = null;

// r: {refused, at}: the reason, beside the map point at when there is one,
// else along the plan's top; always inside the plan, wherever the point is.
function showRefusal(r) {
  refusal = r && r.refused ? r : null;
  tools.refusal = refusal && refusal.at ? refusal : null;
  $('#refusal').hidden = !refusal;
  if (refusal) $('#refusal').textContent = refusal.refused;
  placeRefusal();
  if (r) tools.draw();
}

function placeRefusal() {
  if (!refusal) return;
  const note = $('#refusal');
  const box = planCanvas.getBoundingClientRect();
  const margin = 6;
  let left = margin;
  let top = margin;
  if (refusal.at) {
    const at = view.toPage(refusal.at);
    left = at.x - box.left + 16;
    top = at.y - box.top - note.offsetHeight / 2;
  }
  left = Math.max(margin, Math.min(left, box.width - note.offsetWidth - margin));
  top = Math.max(margin, Math.min(top, box.height - note.offsetHeight - margin));
  Object.assign(note.style, { left: `${left}px`, top: `${top}px` });
}

// A click on a checker's line: what it names is selected, or the tool or
// field that mends it taken up.
function followMessage(message) {
  const named = namedBy(message);
  if (named?.tool) tools.useTool(named.tool);
  else if (named?.field) $(named.field).focus();
  else select(named);
}

function showChecks() {
  const list = $('#messages');
  list.replaceChildren(...messages().map((message) => {
    const item = document.createElement('li');
    const plain = plainMessage(message, checked.lines);
    item.textContent = plain.text;
    item.title = message;
    if (plain.warning) item.className = 'warning';
    item.addEventListener('click', () => followMessage(message));
    return item;
  }));
  const level = work.level;
  const rooms = level.rooms.length === 1 ? '1 room' : `${level.rooms.length} rooms`;
  $('#summary').textContent = messages().length ? firstSteps(level) : `Nothing wrong: ${rooms}, ready to play.`;
  $('#summary').classList.toggle('next-step', messages().length > 0);
  $('#title').value = level.title;
  showTextureSet(level);
}

// What an unfinished level needs next, in the order a level is made.
function firstSteps(level) {
  if (!level.rooms.length) return 'To begin: click the corners of a room on the plan (the Room tool), then Enter.';
  if (!level.start) return 'Next: the Start tool (T), a press inside a room and a drag, places the viewer.';
  return '';
}

// The set control follows the level's textures line; a set that the site
// lacks is shown as such, the level then drawn and played with classic.
function showTextureSet(level) {
  const menu = $('#texture-set');
  const missing = level.textures && !sets.has(level.textures);
  menu.querySelector('[data-missing]')?.remove();
  if (missing) {
    const option = new Option(`${level.textures} (not on this site)`, level.textures);
    option.dataset.missing = 'yes';
    option.disabled = true;
    menu.add(option);
  }
  menu.value = missing ? level.textures : sets.setFor(level);
  const note = $('#set-note');
  note.hidden = !missing;
  note.textContent = missing ? `This site has no texture set '${level.textures}': the level is checked and played with classic.` : '';
}

let detailsDue = false;

// After the events of the change, so that a Tab that made it has moved the
// keyboard to the next field, which keeps it.
function scheduleDetails() {
  if (detailsDue) return;
  detailsDue = true;
  setTimeout(() => {
    detailsDue = false;
    showDetails($('#details'), work.level, tools.selection, change, { sets, name: sets.setFor(work.level) },
      { tool: tools.tool, thing: tools.thing, refresh: scheduleDetails });
  }, 0);
}

function select(selection) {
  tools.selection = selection;
  scheduleDetails();
  updateButtons();
  redraw();
}

function updateButtons() {
  document.querySelector('[data-action="undo"]').disabled = !work.canUndo();
  document.querySelector('[data-action="redo"]').disabled = !work.canRedo();
  document.querySelector('[data-action="copy"]').disabled = !tools.selection?.rooms;
  document.querySelector('[data-action="paste"]').disabled = !copied;
}

let copied = null;  // the rooms copied, as copyRooms keeps them

function copy() {
  if (!tools.selection?.rooms) return;
  copied = copyRooms(work.level, tools.selection.rooms);
  updateButtons();
}

// The rooms copied, their box's north-west corner at the pointer when it is
// over the plan, else just east of where they were copied.
function paste() {
  if (!copied) return;
  const { box } = copied;
  const at = tools.cursor || { x: box.x1 + tools.gridStep, y: box.y0 };
  const result = change((l) => pasteRooms(l, copied, at.x - box.x0, at.y - box.y0));
  if (!result.refused) select({ rooms: result.rooms });
}

// Opens a level's text as the level being edited; the opening is a change
// that undo takes back. A text that holds no level the editor can take is
// refused before anything changes: the work stays, and the page says why
// (null is returned then).
function load(text, { undoable = true, what = 'The file' } = {}) {
  const taken = takeInLevel(text, what);
  if (taken.refused) {
    note(taken.refused);
    return null;
  }
  const { level, dropped } = taken;
  showLeftOut(dropped);
  tools.reset();
  if (undoable) work.change((copy) => { Object.assign(copy, level); });
  else {
    work.level = level;
    afterChange();
  }
  tools.fit();
  return messages();
}

// The lines of an opened file that the editor could not take in.
function showLeftOut(dropped) {
  const note = $('#left-out');
  note.hidden = dropped.length === 0;
  note.textContent = 'Left out of the opened file: ' +
    dropped.slice(0, 5).map((d) => `line ${d.line} '${d.text.slice(0, 40)}'`).join(', ') +
    (dropped.length > 5 ? ` and ${dropped.length - 5} more` : '');
}

function save() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([currentText()], { type: 'text/plain' }));
  link.download = fileNameOf(work.level);
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function playerLink() {
  return shareLink(currentText(), 'index.html', location.href);
}

async function share() {
  const text = currentText();
  const link = await playerLink();
  $('#share-box').hidden = false;
  $('#share-link').value = link;
  $('#share-open').href = link;
  $('#share-edit').href = await shareLink(text, 'edit.html', location.href);
  $('#share-link').select();
  let copied = true;
  try { await navigator.clipboard.writeText(link); } catch (error) { copied = false; }
  $('#share-note').textContent = (copied ? 'Copied to the clipboard. ' : 'Copy it from the box (Ctrl+C). ') + whereLinksWork();
}

// A link to this machine's own server opens nowhere else.
function whereLinksWork() {
  const local = /^(localhost|127\.\d+\.\d+\.\d+|\[::1\])$/.test(location.hostname);
  return local ? `It points at ${location.host}, this computer: a friend elsewhere needs the site on a web server ` +
    '(see hosting.md), or the level file from Save, which their roomwalk runs.'
    : 'It holds the whole level: whoever opens it plays what you made.';
}

function play() {
  if (playing) return;
  // A level that the engine would refuse is refused here, saying why.
  const error = messages().find((m) => !plainMessage(m).warning);
  if (error) {
    const named = namedBy(error);
    if (named && !named.tool && !named.field) select(named);
    showRefusal({ refused: `Play needs a level without errors: ${plainMessage(error).text}` });
    return;
  }
  const text = ($('#play-from').value === 'camera' && cameraText()) || currentText();
  playing = true;
  document.body.classList.add('playing');
  tools.reset();
  $('#editor').hidden = true;
  $('#stage').hidden = false;
  sets.use(sets.setFor(work.level));
  runner.writeFile('/editor.level', new TextEncoder().encode(text));
  runner.start(playParameters('editor.level', $('#stage')));
}


// The run has ended (Esc, or a level that would not start): the plan again.
function backFromPlay({ code, errors }) {
  playing = false;
  document.body.classList.remove('playing');
  $('#stage').hidden = true;
  $('#editor').hidden = false;
  view.resize();
  redraw();
  if (code !== 0 && errors) {
    const last = errors.trim().split('\n').pop();
    showRefusal({ refused: `The level stopped: ${plainMessage(last).text}` });
  }
}

const actions = {
  undo: () => work.undo(),
  redo: () => work.redo(),
  fit: () => tools.fit(),
  copy,
  paste,
  play,
  back: () => {
    runner.abandon();
    backFromPlay({ code: 0 });
  },
  new: () => {
    replaceWork('roomwalk-level 1\n', { what: 'The new level' });
  },
  open: () => $('#open-file').click(),
  save,
  share,
};

function typingText(target) {
  return target.tagName === 'TEXTAREA' || (target.tagName === 'INPUT' && target.type === 'text');
}

function onKey(event) {
  if (playing) return;
  const inField = /^(INPUT|SELECT|TEXTAREA)$/.test(event.target.tagName);
  const key = event.key.toLowerCase();
  if ((event.ctrlKey || event.metaKey) && !inField && (key === 'z' || key === 'y')) {
    event.preventDefault();
    if (key === 'y' || event.shiftKey) work.redo();
    else work.undo();
    return;
  }
  if ((event.ctrlKey || event.metaKey) && !inField && (key === 'c' || key === 'v')) {
    event.preventDefault();
    if (key === 'c') copy();
    else paste();
    return;
  }
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  // [ and ] over the view are for it even while a number field has the
  // keyboard (a number holds neither); a text field keeps them.
  const surface = (key === '[' || key === ']') && !typingText(event.target) && surfaceUnderPointer();
  if (surface) {
    event.preventDefault();
    if (inField) event.target.blur();
    flipTexture(surface, key === ']' ? 1 : -1);
    return;
  }
  if (inField) return;
  if (key === 'f') tools.fit();
  else if (!tools.key(event)) return;
  event.preventDefault();
}

function wireUp() {
  for (const button of document.querySelectorAll('[data-tool]')) {
    button.addEventListener('click', () => tools.useTool(button.dataset.tool));
  }
  for (const button of document.querySelectorAll('#bar [data-action]')) {
    button.addEventListener('click', () => actions[button.dataset.action]());
  }
  $('#grid-step').addEventListener('change', () => { tools.gridStep = Number($('#grid-step').value); redraw(); });
  $('#snap').addEventListener('change', () => { tools.snap = $('#snap').checked; });
  watchPlaySettings();
  $('#texture-set').addEventListener('change', () => {
    const name = $('#texture-set').value === 'classic' ? '' : $('#texture-set').value;
    if (name !== work.level.textures) change((l) => { l.textures = name; });
  });
  $('#title').addEventListener('change', () => {
    const title = $('#title').value.trim();
    const bad = TitleRefused.exec(title);
    if (bad) {
      $('#title').value = work.level.title;
      showRefusal({ refused: bad[0] === '#'
        ? "A title cannot hold '#': the level file would take the rest of the line for a comment."
        : `A title holds printable ASCII only, without tabs: '${bad[0]}' is not.` });
      return;
    }
    if (title !== work.level.title) change((l) => { l.title = title; });
  });
  $('#title').addEventListener('keydown', (event) => { if (event.key === 'Enter') $('#title').blur(); });
  $('#open-file').addEventListener('change', async () => {
    const file = $('#open-file').files[0];
    if (file) await openFile(file);
    $('#open-file').value = '';
  });
  const area = $('#plan-area');
  area.addEventListener('dragover', (event) => { event.preventDefault(); area.classList.add('dropping'); });
  area.addEventListener('dragleave', () => area.classList.remove('dropping'));
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    area.classList.remove('dropping');
    const file = event.dataTransfer.files[0];
    if (file && !playing) await openFile(file);
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', (event) => { if (!playing) tools.keyUp(event); });
  new ResizeObserver(() => { view.resize(); redraw(); }).observe(planCanvas);
  // A field scrolled or tabbed to stops below the view that stays in sight,
  // not under it.
  new ResizeObserver(() => {
    const panel = $('#view-panel');
    const sticks = getComputedStyle(panel).position === 'sticky';
    $('#side').style.scrollPaddingTop = sticks ? `${panel.offsetHeight + 8}px` : '';
  }).observe($('#view-panel'));
  window.addEventListener('hashchange', openFragment);
}

// The size is known before the file is read: a larger one is not read at all.
async function openFile(file) {
  const what = `The file ${file.name}`;
  if (file.size > MaxLevelBytes) {
    note(tooLarge(what));
    return;
  }
  const replaced = replaceWork(await file.text(), { what });
  if (replaced === false) note(null);
}

// Opens text in place of the work (New, Open, a drop): work that it
// replaces is kept as a replacing link's is, one Undo away, also after the
// page is reloaded. Null when the text is refused, else whether work was
// replaced.
function replaceWork(text, options) {
  const before = currentText();
  const had = work.level.rooms.length > 0;
  if (load(text, options) === null) return null;
  if (!had || currentText() === before) return false;
  store.keepReplaced(before);
  note(`${options.what} replaced the work in progress: Undo brings it back, also after a reload.`);
  return true;
}

// edit.html#level=DATA opens the level it holds; the fragment then goes, so
// that opening the page again brings back the work rather than the link.
// Work in progress that the link would replace is asked about first, and
// kept, one Undo away, also after a reload.
async function openFragment() {
  const data = levelData(location.hash);
  if (data === null) return false;
  history.replaceState(null, '', location.pathname + location.search);
  let text;
  try {
    text = await decodeLevel(data);
  } catch (error) {
    note(`The link is not opened: it holds no level (${error.message}). The work in progress is kept.`);
    return true;
  }
  const taken = takeInLevel(text, 'The link');
  if (taken.refused) {
    note(taken.refused + '. The work in progress is kept.');
    return true;
  }
  const before = currentText();
  const replacing = work.level.rooms.length > 0 && writeLevel(taken.level).text !== before;
  if (replacing) {
    if (!window.confirm('Open the level of the link in place of the work in progress? Undo brings the work back.')) {
      note('The link is not opened: the work in progress is kept.');
      return true;
    }
    store.keepReplaced(before);
  }
  load(text, { what: 'The link' });
  if (replacing) note('The link replaced the work in progress: Undo brings it back.');
  return true;
}

async function begin() {
  view.resize();
  await runner.load();
  viewPanel.start();
  await sets.fetchAll();
  restorePlaySettings();
  for (const name of sets.names()) $('#texture-set').add(new Option(name, name));
  tools.useTool('room');
  view.resize();
  wireUp();
  wireView();
  viewReady = true;
  const stored = store.stored();
  if (stored === null || load(stored, { undoable: false, what: 'The work kept in this browser' }) === null) {
    load('roomwalk-level 1\n', { undoable: false });
  }
  const replaced = store.replaced();
  const below = replaced === null ? { refused: true } : takeInLevel(replaced, 'The replaced work');
  if (!below.refused) {
    work.keepBelow(below.level);
    updateButtons();
  }
  await openFragment();
  window.roomwalkEditor = {
    load: (text) => {
      load(text);
      return messages();
    },
    text: () => currentText(),
    messages,
    pagePoint: (x, y) => view.toPage({ x, y }),
    shareLink: () => playerLink(),
    textureSet: () => sets.setFor(work.level),
    viewPagePoint: (x, y) => viewPanel.pagePoint(x, y),
    viewFrame: () => (viewPanel.frame ? { ...viewPanel.frame, pixels: Array.from(viewPanel.frame.pixels) } : null),
    pick: (x, y) => viewPanel.pick(x, y) || { kind: 'none', room: 0, wall: 0 },
  };
}

begin();
