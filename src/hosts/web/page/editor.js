// The level editor page: the plan and its tools, the checker's lines, undo
// and redo, files, share links and play, and window.roomwalkEditor for tests.
import { showDetails } from './details_panel.js';
import { EngineRunner } from './engine_runner.js';
import { LevelHistory } from './level_history.js';
import { MaxLevelBytes, takeInLevel, tooLarge } from './level_intake.js';
import { emptyLevel, fileNameOf, readLevel, writeLevel } from './level_text.js';
import { PlanTools } from './plan_tools.js';
import { PlanView } from './plan_view.js';
import { decodeLevel, levelData, shareLink } from './share_link.js';
import { WorkStore } from './work_store.js';

const CheckedName = /^editor\.level:(\d+): /;

const $ = (selector) => document.querySelector(selector);
const planCanvas = $('#plan');
const view = new PlanView(planCanvas);
const runner = new EngineRunner($('#picture'), { onEnd: backFromPlay });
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
  if (text !== checked.text && runner.engine) checked = { text, messages: runner.checkLevel(text), lines };
  return text;
}

function messages() {
  currentText();
  return [...checked.messages];
}

// What a checker's line names: a room, a wall, the start.
function namedBy(message) {
  const line = CheckedName.exec(message);
  const what = line && checked.lines[Number(line[1])];
  if (!what) return null;
  if (what.start) return { start: true };
  if (what.lift) return { rooms: [what.lift] };
  if (what.room && what.wall !== undefined) return { room: what.room, wall: what.wall };
  return what.room ? { rooms: [what.room] } : null;
}

const tools = new PlanTools(view, {
  level: () => work.level,
  change: (edit) => change(edit),
  redraw: () => redraw(),
  select: (selection) => select(selection),
  refuse: (refusal) => showRefusal(refusal),
  hint: (text) => { $('#hint').textContent = text; },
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
  redraw();
}

function redraw() {
  tools.draw();
  placeRefusal();
}

let refusal = null;

function showRefusal(r) {
  refusal = r && r.at ? r : null;
  tools.refusal = refusal;
  $('#refusal').hidden = !refusal;
  if (refusal) $('#refusal').textContent = refusal.refused;
  placeRefusal();
  if (r) tools.draw();
}

function placeRefusal() {
  if (!refusal) return;
  const box = planCanvas.getBoundingClientRect();
  const at = view.toPage(refusal.at);
  Object.assign($('#refusal').style, { left: `${at.x - box.left}px`, top: `${at.y - box.top}px` });
}

function showChecks() {
  const list = $('#messages');
  list.replaceChildren(...messages().map((message) => {
    const item = document.createElement('li');
    item.textContent = message;
    if (/^editor\.level:\d+: warning: /.test(message)) item.className = 'warning';
    item.addEventListener('click', () => select(namedBy(message)));
    return item;
  }));
  const level = work.level;
  const rooms = level.rooms.length === 1 ? '1 room' : `${level.rooms.length} rooms`;
  $('#summary').textContent = messages().length ? '' : `Nothing wrong: ${rooms}, ready to play.`;
  $('#title').value = level.title;
}

let detailsDue = false;

// After the events of the change, so that a Tab that made it has moved the
// keyboard to the next field, which keeps it.
function scheduleDetails() {
  if (detailsDue) return;
  detailsDue = true;
  setTimeout(() => {
    detailsDue = false;
    showDetails($('#details'), work.level, tools.selection, change);
  }, 0);
}

function select(selection) {
  tools.selection = selection;
  scheduleDetails();
  redraw();
}

function updateButtons() {
  document.querySelector('[data-action="undo"]').disabled = !work.canUndo();
  document.querySelector('[data-action="redo"]').disabled = !work.canRedo();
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
  try { await navigator.clipboard.writeText(link); } catch (error) { /* shown, for copying by hand */ }
}

function play() {
  if (playing) return;
  playing = true;
  document.body.classList.add('playing');
  tools.reset();
  $('#editor').hidden = true;
  $('#stage').hidden = false;
  runner.writeFile('/editor.level', new TextEncoder().encode(currentText()));
  runner.start([['level', 'editor.level']]);
}

// The run has ended (Esc, or a level that would not start): the plan again.
function backFromPlay({ code, errors }) {
  playing = false;
  document.body.classList.remove('playing');
  $('#stage').hidden = true;
  $('#editor').hidden = false;
  view.resize();
  redraw();
  if (code !== 0 && errors) showRefusal({ refused: errors.trim().split('\n').pop(), at: work.level.start || { x: 0, y: 0 } });
}

const actions = {
  undo: () => work.undo(),
  redo: () => work.redo(),
  fit: () => tools.fit(),
  play,
  back: () => {
    runner.abandon();
    backFromPlay({ code: 0 });
  },
  new: () => {
    load('roomwalk-level 1\n');
  },
  open: () => $('#open-file').click(),
  save,
  share,
};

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
  if (inField || event.ctrlKey || event.metaKey || event.altKey) return;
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
  $('#title').addEventListener('change', () => {
    const title = $('#title').value.trim();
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
  window.addEventListener('hashchange', openFragment);
}

// The size is known before the file is read: a larger one is not read at all.
async function openFile(file) {
  const what = `The file ${file.name}`;
  if (file.size > MaxLevelBytes) {
    note(tooLarge(what));
    return;
  }
  if (load(await file.text(), { what }) !== null) note(null);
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
  await runner.fetchData();
  tools.useTool('room');
  view.resize();
  wireUp();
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
  };
}

begin();
