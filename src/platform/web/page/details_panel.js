// The numbers of what is selected, there to be changed: a room's, a wall's
// or the start's. Each field is one change; the panel is built anew after
// every change, keeping the field that had the keyboard.
import { deleteCorner, deleteRoom, makePortal, makeSolid, twinOf } from './level_edits.js';

const RoomFields = [
  ['floor', 'Floor'],
  ['height', 'Height'],
  ['ceiling', 'Ceiling texture'],
  ['floorTexture', 'Floor texture'],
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

function numberField(label, field, value, set, enabled = true) {
  const input = element('input', { type: 'number', value: String(value), disabled: !enabled });
  input.dataset.field = field;
  input.addEventListener('change', () => {
    const n = wholeNumber(input.value);
    if (n === null) input.value = String(value);
    else if (n !== value) set(n);
  });
  return element('label', {}, label, input);
}

function checkField(label, field, checked, set, enabled = true) {
  const input = element('input', { type: 'checkbox', checked, disabled: !enabled });
  input.dataset.field = field;
  input.addEventListener('change', () => set(input.checked));
  return element('label', {}, label, input);
}

function roomDetails(level, r, edit) {
  const room = level.rooms[r - 1];
  const lift = level.lifts.find((l) => l.room === r);
  const setRoom = (key) => (n) => edit((l) => { l.rooms[r - 1][key] = n; });
  const setLift = (key) => (n) => edit((l) => { l.lifts.find((x) => x.room === r)[key] = n; });
  const toggleLift = (on) => edit((l) => {
    if (on) l.lifts.push({ room: r, low: room.floor, high: room.floor + 64 });
    else l.lifts = l.lifts.filter((x) => x.room !== r);
  });
  return [
    element('h2', {}, `Room ${r}`),
    element('p', { className: 'note' }, `${plural(room.walls.length, 'wall', 'walls')}, ` +
      `${plural(room.walls.filter((w) => w.next).length, 'portal', 'portals')}`),
    ...RoomFields.map(([key, label]) => numberField(label, key, room[key], setRoom(key))),
    checkField('Lift', 'lift', Boolean(lift), toggleLift),
    numberField('Lift low', 'low', lift ? lift.low : room.floor, setLift('low'), Boolean(lift)),
    numberField('Lift high', 'high', lift ? lift.high : room.floor + 64, setLift('high'), Boolean(lift)),
    deleteButton('Delete room', () => edit((l) => deleteRoom(l, r))),
  ];
}

function wallDetails(level, r, k, edit) {
  const wall = level.rooms[r - 1].walls[k];
  const end = level.rooms[r - 1].walls[(k + 1) % level.rooms[r - 1].walls.length];
  const canPortal = wall.next !== 0 || twinOf(level, r, k, true) !== null;
  const portalNote = wall.next ? `a portal into room ${wall.next}` : canPortal ? 'a solid wall' : 'a solid wall, with no room behind it';
  return [
    element('h2', {}, `Wall ${k + 1} of room ${r}`),
    element('p', { className: 'note' }, `(${wall.x}, ${wall.y}) to (${end.x}, ${end.y}): ${portalNote}`),
    numberField('Texture', 'texture', wall.texture, (n) => edit((l) => { l.rooms[r - 1].walls[k].texture = n; })),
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
    numberField('Angle (0 south, 64 west)', 'angle', s.angle, set('angle')),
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

// selection: null, {room}, {room, wall} or {start: true}; edit(change)
// makes one change.
export function showDetails(box, level, selection, edit) {
  const focused = box.contains(document.activeElement) ? document.activeElement.dataset.field : null;
  let parts;
  if (selection?.start && level.start) parts = startDetails(level, edit);
  else if (selection?.wall !== undefined && level.rooms[selection.room - 1]?.walls[selection.wall]) {
    parts = wallDetails(level, selection.room, selection.wall, edit);
  } else if (selection?.room && level.rooms[selection.room - 1]) parts = roomDetails(level, selection.room, edit);
  else parts = levelDetails(level);
  box.replaceChildren(...parts);
  if (focused) box.querySelector(`[data-field="${focused}"]`)?.focus();
}
