// The numbers of what is selected, there to be changed: a room's, a wall's
// or the start's. Each field is one change; the panel is built anew after
// every change, keeping the field that had the keyboard.
import { deleteCorner, deleteRoom, makePortal, makeSolid, twinOf } from './level_edits.js';
import { openPicker } from './texture_picker.js';

const RoomFields = [
  ['floor', 'Floor'],
  ['height', 'Height'],
  ['ceiling', 'Ceiling texture', 'texture'],
  ['floorTexture', 'Floor texture', 'texture'],
  ['flags', 'Flags'],
];

function element(tag, properties = {}, ...children) {
  const e = Object.assign(document.createElement(tag), properties);
  e.append(...children);
  return e;
}

function wholeNumber(text) {
  return /^\s*-?\d+\s*$/.test(text) ? Number(text) : null;
}

// value null: the rooms selected differ in it.
function numberField(label, field, value, set, enabled = true) {
  const shown = value === null ? '' : String(value);
  const input = element('input', { type: 'number', value: shown, disabled: !enabled, placeholder: 'mixed' });
  input.dataset.field = field;
  input.addEventListener('change', () => {
    const n = wholeNumber(input.value);
    if (n === null) input.value = shown;
    else if (n !== value) set(n);
  });
  return element('label', {}, label, input);
}

// A texture page, shown as its picture and number; a click opens the
// picker of the set's pages. value null: the rooms selected differ in it.
function textureField(label, field, value, set, textures) {
  const { sets, name } = textures;
  const button = element('button', { type: 'button', className: 'texture' });
  button.dataset.field = field;
  const picture = value === null ? null : sets.picture(name, value);
  if (picture) button.append(element('img', { src: picture, alt: '' }));
  button.append(value === null ? 'mixed' : picture ? String(value) : `${value}: not in ${name}`);
  button.title = `Choose a page of the texture set ${name}`;
  button.addEventListener('click', () => openPicker(button, sets, name, value, set));
  return element('label', {}, label, button);
}

// checked null: some of the rooms selected have it, some not.
function checkField(label, field, checked, set, enabled = true) {
  const input = element('input', { type: 'checkbox', checked: checked === true, disabled: !enabled });
  input.indeterminate = checked === null;
  input.dataset.field = field;
  input.addEventListener('change', () => set(input.checked));
  return element('label', {}, label, input);
}

// The value that all of them share, or null.
function common(values) {
  return values.every((v) => v === values[0]) ? values[0] : null;
}

// One room's numbers, or several rooms' at once (those of one outline, or
// gathered with Shift): a change sets it in all of them.
function roomDetails(level, list, edit, textures) {
  const rooms = list.map((r) => level.rooms[r - 1]);
  const lifts = list.map((r) => level.lifts.find((l) => l.room === r));
  const setRooms = (key) => (n) => edit((l) => { for (const r of list) l.rooms[r - 1][key] = n; });
  const setLifts = (key) => (n) => edit((l) => { for (const lift of l.lifts) if (list.includes(lift.room)) lift[key] = n; });
  const toggleLifts = (on) => edit((l) => {
    l.lifts = l.lifts.filter((x) => !list.includes(x.room));
    if (on) for (const r of list) l.lifts.push({ room: r, low: l.rooms[r - 1].floor, high: l.rooms[r - 1].floor + 64 });
  });
  const hasLift = lifts.every(Boolean) ? true : lifts.some(Boolean) ? null : false;
  const liftValue = (key, fallback) => (hasLift ? common(lifts.map((l) => l[key])) : fallback);
  const walls = rooms.flatMap((room) => room.walls);
  const heading = list.length === 1 ? `Room ${list[0]}` : `Rooms ${list.join(', ')}`;
  const note = `${plural(walls.length, 'wall', 'walls')}, ${plural(walls.filter((w) => w.next).length, 'portal', 'portals')}` +
    (list.length > 1 ? '; a number typed here is set in every one of them' : '');
  return [
    element('h2', {}, heading),
    element('p', { className: 'note' }, note),
    ...RoomFields.map(([key, label, kind]) => (kind === 'texture' ? textureField : numberField)(label, key,
      common(rooms.map((room) => room[key])), setRooms(key), textures)),
    checkField('Lift', 'lift', hasLift, toggleLifts),
    numberField('Lift low', 'low', liftValue('low', rooms[0].floor), setLifts('low'), hasLift === true),
    numberField('Lift high', 'high', liftValue('high', rooms[0].floor + 64), setLifts('high'), hasLift === true),
    element('p', { className: 'note' }, 'Shift and a click adds a room to the selection or takes it away.'),
    deleteButton(list.length === 1 ? 'Delete room' : 'Delete rooms', () => edit((l) => {
      for (const r of [...list].sort((a, b) => b - a)) deleteRoom(l, r);
    })),
  ];
}

function wallDetails(level, r, k, edit, textures) {
  const wall = level.rooms[r - 1].walls[k];
  const end = level.rooms[r - 1].walls[(k + 1) % level.rooms[r - 1].walls.length];
  const canPortal = wall.next !== 0 || twinOf(level, r, k, true) !== null;
  const portalNote = wall.next ? `a portal into room ${wall.next}` : canPortal ? 'a solid wall' : 'a solid wall, with no room behind it';
  return [
    element('h2', {}, `Wall ${k + 1} of room ${r}`),
    element('p', { className: 'note' }, `(${wall.x}, ${wall.y}) to (${end.x}, ${end.y}): ${portalNote}`),
    textureField('Texture', 'texture', wall.texture, (n) => edit((l) => { l.rooms[r - 1].walls[k].texture = n; }), textures),
    checkField('Portal', 'portal', wall.next !== 0,
      (on) => edit((l) => (on ? makePortal(l, r, k) : makeSolid(l, r, k))), canPortal),
    deleteButton('Delete its first corner', () => edit((l) => deleteCorner(l, r, k))),
  ];
}

function startDetails(level, edit) {
  const s = level.start;
  const set = (key) => (n) => edit((l) => { l.start[key] = n; });
  return [
    element('h2', {}, 'Start'),
    element('p', { className: 'note' }, s.room ? `in room ${s.room}` : 'in no room: place it inside one'),
    numberField('X', 'x', s.x, set('x')),
    numberField('Y', 'y', s.y, set('y')),
    numberField('Room', 'room', s.room, set('room')),
    numberField('Angle (0 north, 64 west)', 'angle', s.angle, set('angle')),
    deleteButton('Remove the start', () => edit((l) => { l.start = null; })),
  ];
}

function deleteButton(text, act) {
  const button = element('button', { type: 'button', textContent: text });
  button.dataset.action = 'delete';
  button.addEventListener('click', act);
  return button;
}

function plural(n, one, many) {
  return `${n} ${n === 1 ? one : many}`;
}

function levelDetails(level) {
  const walls = level.rooms.reduce((n, r) => n + r.walls.length, 0);
  return [
    element('h2', {}, 'Level'),
    element('p', { className: 'note' }, `${plural(level.rooms.length, 'room', 'rooms')} of 255, ` +
      `${plural(walls, 'wall', 'walls')} of 256, ${plural(level.lifts.length, 'lift', 'lifts')}`),
    element('p', { className: 'note' }, 'Select a room or a wall to see and change its numbers.'),
  ];
}

// selection: null, {rooms: [numbers]}, {room, wall} or {start: true};
// edit(change) makes one change; textures: {sets, name}, the texture sets
// and the one in use.
export function showDetails(box, level, selection, edit, textures) {
  const focused = box.contains(document.activeElement) ? document.activeElement.dataset.field : null;
  let parts;
  if (selection?.start && level.start) parts = startDetails(level, edit);
  else if (selection?.wall !== undefined && level.rooms[selection.room - 1]?.walls[selection.wall]) {
    parts = wallDetails(level, selection.room, selection.wall, edit, textures);
  } else if (selection?.rooms?.length) parts = roomDetails(level, selection.rooms, edit, textures);
  else parts = levelDetails(level);
  box.replaceChildren(...parts);
  if (focused) box.querySelector(`[data-field="${focused}"]`)?.focus();
}
