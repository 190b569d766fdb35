// The level file's text and the editor's level: read leniently (the engine's
// checker says what is wrong), written in one fixed layout.
//
// A level is { title, textures, start: {x, y, room, angle} or null,
// rooms: [{floor, height, ceiling, floorTexture, flags, door, light, sky,
// walls: [{x, y, next, texture, switch}]}], lifts: [{room, low, high,
// trigger}], things: [{x, y, room, texture, size}] }: rooms numbered from 1
// in their order, each wall running from its corner to the next wall's.
// What version 2 adds lies on what it belongs to: a room's door {speed,
// wait}, light level and sky texture (0: none), a wall's switch (the room it
// starts, 0: none), a lift's trigger.

export const Version = 'roomwalk-level 1';
export const Version2 = 'roomwalk-level 2';
export const DoorSpeed = 4;
export const DoorWait = 140;
export const ThingSize = 64;
const Saturated = 999999999;  // a longer number is out of every range alike

export function emptyLevel() {
  return { title: '', textures: '', start: null, rooms: [], lifts: [], things: [] };
}

function wholeNumbers(fields) {
  if (!fields.every((f) => /^-?\d+$/.test(f))) return null;
  return fields.map((f) => Math.max(-Saturated, Math.min(Saturated, Number(f))));
}

// Whether the level uses anything that only version 2 has.
export function usesVersion2(level) {
  return (level.things ?? []).length > 0 || level.lifts.some((l) => l.trigger) ||
    level.rooms.some((room) => room.door || room.light || room.sky || room.walls.some((w) => w.switch));
}

// The lines that name a room may come before it: they are taken in once
// every room is there.
const RoomLines = {
  door: (level, [room, speed = DoorSpeed, wait = DoorWait], n) => n >= 1 && n <= 3 &&
    put(level, room, (r) => { r.door = { speed, wait }; }),
  switch: (level, [room, wall, target], n) => n === 3 &&
    put(level, room, (r) => Boolean(r.walls[wall - 1] && Object.assign(r.walls[wall - 1], { switch: target }))),
  light: (level, [room, value], n) => n === 2 && put(level, room, (r) => { r.light = value; }),
  sky: (level, [room, texture], n) => n === 2 && put(level, room, (r) => { r.sky = texture; }),
};

function put(level, number, set) {
  const room = level.rooms[number - 1];
  return room !== undefined && set(room) !== false;
}

// The level a text describes, and the lines that could not be taken in:
// [{line, text}], for the page to mention. A second title or start line is
// one of them: the first one counts. Lines may end in CR LF, LF or CR alone.
export function readLevel(text) {
  const level = emptyLevel();
  const dropped = [];
  const later = [];
  let titled = false;
  text.split(/\r\n|\n|\r/).forEach((line, index) => {
    const code = line.split('#')[0];
    const fields = code.trim().split(/[ \t]+/).filter(Boolean);
    if (!fields.length) return;
    const [keyword, ...rest] = fields;
    const numbers = wholeNumbers(rest);
    const drop = () => dropped.push({ line: index + 1, text: line });
    if (keyword === 'roomwalk-level') return;
    if (keyword === 'title' && !titled) {
      level.title = code.trim().slice(5).trim();
      titled = true;
    } else if (keyword === 'title' || (keyword === 'start' && level.start)) drop();
    else if (keyword === 'textures' && rest.length === 1) level.textures = rest[0];
    else if (keyword === 'start' && numbers?.length === 4) {
      const [x, y, room, angle] = numbers;
      level.start = { x, y, room, angle };
    } else if (keyword === 'room' && numbers && (numbers.length === 4 || numbers.length === 5)) {
      const [floor, height, ceiling, floorTexture, flags = 0] = numbers;
      level.rooms.push({ floor, height, ceiling, floorTexture, flags, walls: [] });
    } else if (keyword === 'wall' && numbers?.length === 4 && level.rooms.length) {
      const [x, y, next, texture] = numbers;
      level.rooms[level.rooms.length - 1].walls.push({ x, y, next, texture });
    } else if (keyword === 'lift' && (numbers?.length === 3 || (rest.length === 4 && rest[3] === 'trigger'))) {
      const [room, low, high] = wholeNumbers(rest.slice(0, 3)) ?? [];
      if (room === undefined) drop();
      else level.lifts.push(rest.length === 4 ? { room, low, high, trigger: true } : { room, low, high });
    } else if (keyword === 'thing' && numbers && (numbers.length === 4 || numbers.length === 5)) {
      const [x, y, room, texture, size = ThingSize] = numbers;
      level.things.push({ x, y, room, texture, size });
    } else if (RoomLines[keyword] && numbers) {
      later.push({ take: () => RoomLines[keyword](level, numbers, numbers.length), drop });
    } else {
      drop();
    }
  });
  for (const { take, drop } of later) if (!take()) drop();
  return { level, dropped };
}

// The text, and what each of its lines holds: lines[n] for line n is
// {room} (1-based), {room, wall} (0-based within the room), {start},
// {lift: room}, {thing} (0-based) or undefined. The version line says 1
// unless something of version 2 is used.
export function writeLevel(level) {
  const out = [usesVersion2(level) ? Version2 : Version, '# Made with the roomwalk level editor.'];
  const lines = [];
  const add = (text, what) => {
    out.push(text);
    lines[out.length] = what;
  };
  if (level.title) add(`title ${level.title}`, { title: true });
  if (level.textures) add(`textures ${level.textures}`, { textures: true });
  const s = level.start;
  if (s) add(`start ${s.x} ${s.y} ${s.room} ${s.angle}`, { start: true });
  for (const lift of level.lifts) {
    add(`lift ${lift.room} ${lift.low} ${lift.high}${lift.trigger ? ' trigger' : ''}`, { lift: lift.room });
  }
  level.rooms.forEach((room, r) => {
    out.push('');
    const flags = room.flags ? ` ${room.flags}` : '';
    add(`room ${room.floor} ${room.height} ${room.ceiling} ${room.floorTexture}${flags}`, { room: r + 1 });
    room.walls.forEach((w, k) => add(`wall ${w.x} ${w.y} ${w.next} ${w.texture}`, { room: r + 1, wall: k }));
  });
  writeVersion2Lines(level, add, () => out.push(''));
  return { text: out.join('\n') + '\n', lines };
}

// After the rooms, which they name: doors, switches, lights, skies, things.
function writeVersion2Lines(level, add, gap) {
  if (!usesVersion2(level)) return;
  gap();
  level.rooms.forEach((room, r) => {
    if (room.door) add(`door ${r + 1}${doorFields(room.door)}`, { room: r + 1 });
  });
  level.rooms.forEach((room, r) => room.walls.forEach((w, k) => {
    if (w.switch) add(`switch ${r + 1} ${k + 1} ${w.switch}`, { room: r + 1, wall: k });
  }));
  level.rooms.forEach((room, r) => {
    if (room.light) add(`light ${r + 1} ${room.light}`, { room: r + 1 });
    if (room.sky) add(`sky ${r + 1} ${room.sky}`, { room: r + 1 });
  });
  (level.things ?? []).forEach((t, n) => {
    add(`thing ${t.x} ${t.y} ${t.room} ${t.texture}${t.size === ThingSize ? '' : ` ${t.size}`}`, { thing: n });
  });
}

// A door's speed and wait, those left at their defaults unwritten.
function doorFields({ speed, wait }) {
  if (wait !== DoorWait) return ` ${speed} ${wait}`;
  return speed === DoorSpeed ? '' : ` ${speed}`;
}

// A name for the saved file: the title in lower case, words joined by -.
export function fileNameOf(level) {
  const words = level.title.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
  return (words || 'untitled') + '.level';
}
