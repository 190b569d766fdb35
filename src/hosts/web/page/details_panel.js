// The numbers of what is selected, there to be changed: a room's, a wall's
// the start's or a thing's. Each field is one change; the panel is built anew after
// every change, keeping the field that had the keyboard.
import { deleteCorner, deleteRoom, makePortal, makeSolid, roomAt, twinOf } from './level_edits.js';
import { DoorSpeed, DoorWait } from './level_text.js';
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
  const eachRoom = (set) => edit((l) => { for (const r of list) set(l.rooms[r - 1], r, l); });
  const setLifts = (key) => (n) => edit((l) => { for (const lift of l.lifts) if (list.includes(lift.room)) lift[key] = n; });
  const toggleLifts = (on) => edit((l) => {
    l.lifts = l.lifts.filter((x) => !list.includes(x.room));
    if (on) {
      for (const r of list) {
        l.lifts.push({ room: r, low: l.rooms[r - 1].floor, high: l.rooms[r - 1].floor + 64 });
        delete l.rooms[r - 1].door;
      }
    }
  });
  const hasLift = lifts.every(Boolean) ? true : lifts.some(Boolean) ? null : false;
  const liftValue = (key, fallback) => (hasLift ? common(lifts.map((l) => l[key])) : fallback);
  const walls = rooms.flatMap((room) => room.walls);
  // A closed door shows, from each side, the wall that opens into it: its
  // faces take the door's page with its own walls.
  const setWalls = (n) => edit((l) => {
    for (const r of list) {
      for (const w of l.rooms[r - 1].walls) w.texture = n;
      if (!l.rooms[r - 1].door) continue;
      for (const room of l.rooms) for (const w of room.walls) if (w.next === r) w.texture = n;
    }
  });
  const doors = rooms.some((room) => room.door);
  const heading = list.length === 1 ? `Room ${list[0]}` : `Rooms ${list.join(', ')}`;
  const note = `${plural(walls.length, 'wall', 'walls')}, ${plural(walls.filter((w) => w.next).length, 'portal', 'portals')}` +
    (list.length > 1 ? '; a number typed here is set in every one of them' : '');
  return [
    element('h2', {}, heading),
    element('p', { className: 'note' }, note),
    ...RoomFields.map(([key, label, kind]) => (kind === 'texture' ? textureField : numberField)(label, key,
      common(rooms.map((room) => room[key])), setRooms(key), textures)),
    textureField(doors ? 'Walls texture (and the door\'s faces)' : 'Walls texture', 'walls-texture',
      common(walls.map((w) => w.texture)), setWalls, textures),
    checkField('Lift', 'lift', hasLift, toggleLifts),
    numberField('Lift low', 'low', liftValue('low', rooms[0].floor), setLifts('low'), hasLift === true),
    numberField('Lift high', 'high', liftValue('high', rooms[0].floor + 64), setLifts('high'), hasLift === true),
    checkField('Lift waits for a switch', 'trigger', hasLift ? common(lifts.map((l) => Boolean(l.trigger))) : false,
      (on) => edit((l) => {
        for (const lift of l.lifts) {
          if (!list.includes(lift.room)) continue;
          if (on) lift.trigger = true;
          else delete lift.trigger;
        }
      }),
      hasLift === true),
    ...version2RoomFields(level, rooms, eachRoom, textures),
    element('p', { className: 'note' }, 'Shift and a click adds a room to the selection or takes it away.'),
    deleteButton(list.length === 1 ? 'Delete room' : 'Delete rooms', () => edit((l) => {
      for (const r of [...list].sort((a, b) => b - a)) deleteRoom(l, r);
    })),
  ];
}

// A room's door, light and sky: a door opens to the room's height.
// A room given a sky takes the sky of the rooms selected, else the level's
// first: the pieces of one courtyard share one sky.
function skyOf(level, rooms) {
  return rooms.find((room) => room.sky)?.sky || level.rooms.find((room) => room.sky)?.sky || 0;
}

function version2RoomFields(level, rooms, eachRoom, textures) {
  const doors = rooms.map((room) => room.door);
  const hasDoor = doors.every(Boolean) ? true : doors.some(Boolean) ? null : false;
  const doorValue = (key, fallback) => (hasDoor ? common(doors.map((d) => d[key])) : fallback);
  const setDoor = (key) => (n) => eachRoom((room) => { if (room.door) room.door[key] = n; });
  const skies = rooms.map((room) => room.sky || 0);
  const hasSky = skies.every(Boolean) ? true : skies.some(Boolean) ? null : false;
  return [
    checkField('Door (opens to its height)', 'door', hasDoor, (on) => eachRoom((room, r, l) => {
      if (!on) delete room.door;
      else if (!room.door) {
        room.door = { speed: DoorSpeed, wait: DoorWait };
        l.lifts = l.lifts.filter((lift) => lift.room !== r);
      }
    })),
    numberField('Door speed', 'door-speed', doorValue('speed', DoorSpeed), setDoor('speed'), hasDoor === true),
    numberField('Door wait', 'door-wait', doorValue('wait', DoorWait), setDoor('wait'), hasDoor === true),
    numberField('Light (-254 to 254)', 'light', common(rooms.map((room) => room.light || 0)),
      (n) => eachRoom((room) => { if (n) room.light = n; else delete room.light; })),
    checkField('Sky ceiling', 'sky', hasSky, (on) => {
      const sky = skyOf(level, rooms);
      eachRoom((room) => {
        if (!on) delete room.sky;
        else if (!room.sky) room.sky = sky || room.ceiling;
      });
    }),
    ...(hasSky === true
      ? [textureField('Sky texture', 'sky-texture', common(skies), (n) => eachRoom((room) => { room.sky = n; }), textures)] : []),
  ];
}

// The rooms that a switch can start: those with a door or a lift that
// waits for a switch, each named by what it is.
function moversOf(level) {
  return level.rooms.flatMap((room, i) => {
    if (room.door) return [{ room: i + 1, name: `room ${i + 1}: door` }];
    const lift = level.lifts.find((l) => l.room === i + 1 && l.trigger);
    return lift ? [{ room: i + 1, name: `room ${i + 1}: lift ${lift.low}..${lift.high}` }] : [];
  });
}

// Of the movers, the one nearest the wall (its own room first): a switch on
// a lift's wall starts that lift, one beside a door that door.
function nearestMover(level, movers, r, k) {
  const walls = level.rooms[r - 1].walls;
  const a = walls[k];
  const b = walls[(k + 1) % walls.length];
  const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  const distance = (m) => {
    if (m.room === r) return -1;
    const corners = level.rooms[m.room - 1].walls;
    const x = corners.reduce((sum, w) => sum + w.x, 0) / corners.length;
    const y = corners.reduce((sum, w) => sum + w.y, 0) / corners.length;
    return Math.hypot(x - middle.x, y - middle.y);
  };
  return movers.reduce((best, m) => (best === null || distance(m) < distance(best) ? m : best), null)?.room ?? 0;
}

function targetField(target, movers, set, enabled) {
  const menu = element('select', { disabled: !enabled });
  menu.dataset.field = 'switch-target';
  const choices = movers.some((m) => m.room === target) || !target ? movers
    : [...movers, { room: target, name: `room ${target}: neither door nor waiting lift` }];
  for (const m of choices) menu.add(new Option(m.name, String(m.room), false, m.room === target));
  menu.addEventListener('change', () => {
    const n = Number(menu.value);
    if (n !== target) set(n);
  });
  return element('label', {}, 'Switch starts', menu);
}

// A switch on a solid wall starts the door or triggered lift of its target:
// at first the nearest room that has one.
function switchFields(level, r, k, edit) {
  const wall = level.rooms[r - 1].walls[k];
  const movers = moversOf(level);
  const set = (target) => edit((l) => {
    const w = l.rooms[r - 1].walls[k];
    if (target) w.switch = target;
    else delete w.switch;
  });
  const note = wall.next ? 'A portal cannot be a switch.' : wall.switch ? '' : movers.length ? ''
    : 'A switch starts a door or a lift that waits for a switch: make a room one first.';
  return [
    checkField('Switch', 'switch', Boolean(wall.switch), (on) => set(on ? nearestMover(level, movers, r, k) || r : 0),
      wall.next === 0),
    targetField(wall.switch || nearestMover(level, movers, r, k), movers, set, Boolean(wall.switch)),
    ...(note ? [element('p', { className: 'note' }, note)] : []),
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
    ...switchFields(level, r, k, edit),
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
    // A turn is 256: -64 or 320 is an angle as good as 192 or 64.
    numberField('Angle (0 north, 64 west)', 'angle', s.angle, (n) => set('angle')(((n % 256) + 256) % 256)),
    deleteButton('Remove the start', () => edit((l) => { l.start = null; })),
  ];
}

// A thing's place, page and size; a page or size chosen here is also what
// the thing tool places next.
function thingDetails(level, n, edit, textures, tool) {
  const thing = level.things[n];
  const set = (key) => (value) => {
    if (key === 'texture' || key === 'size') tool[key] = value;
    edit((l) => {
      l.things[n][key] = value;
      if (key === 'x' || key === 'y') l.things[n].room = roomAt(l, l.things[n]) || l.things[n].room;
    });
  };
  return [
    element('h2', {}, `Thing ${n + 1}`),
    element('p', { className: 'note' }, `in room ${thing.room}`),
    numberField('X', 'x', thing.x, set('x')),
    numberField('Y', 'y', thing.y, set('y')),
    textureField('Texture', 'texture', thing.texture, set('texture'), textures),
    numberField('Size (8 to 1024)', 'size', thing.size, set('size')),
    deleteButton('Delete the thing', () => edit((l) => { l.things.splice(n, 1); })),
  ];
}

// What the thing tool places next; placed: the number of the thing just
// placed, which the select tool changes.
function newThingDetails(tool, textures, refresh, placed) {
  const set = (key) => (value) => {
    tool[key] = value;
    refresh();
  };
  return [
    element('h2', {}, 'New things'),
    element('p', { className: 'note' }, 'A click inside a room stands one there, of this page and size.'),
    textureField('Texture', 'texture', tool.texture, set('texture'), textures),
    numberField('Size (8 to 1024)', 'size', tool.size, set('size')),
    ...(placed === undefined ? []
      : [element('p', { className: 'note' }, `Thing ${placed + 1} placed: the select tool (S) changes or moves it.`)]),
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
      `${plural(walls, 'wall', 'walls')} of 256, ${plural(level.lifts.length, 'lift', 'lifts')}, ` +
      `${plural(level.things.length, 'thing', 'things')} of 255`),
    element('p', { className: 'note' }, 'Select a room or a wall to see and change its numbers.'),
  ];
}

// selection: null, {rooms: [numbers]}, {room, wall}, {thing} or {start:
// true}; edit(change) makes one change; textures: {sets, name}, the texture
// sets and the one in use; tools: {tool, thing, refresh}: the tool in use,
// what the thing tool places, and a way to show the panel again.
export function showDetails(box, level, selection, edit, textures, tools) {
  const focused = box.contains(document.activeElement) ? document.activeElement.dataset.field : null;
  let parts;
  const thing = selection?.thing !== undefined && level.things[selection.thing] ? selection.thing : undefined;
  // With the thing tool a page chosen is for the next thing, never a change
  // of the one just placed.
  if (tools.tool === 'thing') parts = newThingDetails(tools.thing, textures, tools.refresh, thing);
  else if (selection?.start && level.start) parts = startDetails(level, edit);
  else if (thing !== undefined) parts = thingDetails(level, thing, edit, textures, tools.thing);
  else if (selection?.wall !== undefined && level.rooms[selection.room - 1]?.walls[selection.wall]) {
    parts = wallDetails(level, selection.room, selection.wall, edit, textures);
  } else if (selection?.rooms?.length) parts = roomDetails(level, selection.rooms, edit, textures);
  else parts = levelDetails(level);
  box.replaceChildren(...parts);
  if (focused) box.querySelector(`[data-field="${focused}"]`)?.focus();
}
