// The level file's text and the editor's level: read leniently (the engine's
// checker says what is wrong), written in one fixed layout.
//
// A level is { title, textures, start: {x, y, room, angle} or null,
// rooms: [{floor, height, ceiling, floorTexture, flags, walls: [{x, y, next,
// texture}]}], lifts: [{room, low, high}] }: rooms numbered from 1 in their
// order, each wall running from its corner to the next wall's.

export const Version = 'roomwalk-level 1';
const Saturated = 999999999;  // a longer number is out of every range alike

export function emptyLevel() {
  return { title: '', textures: '', start: null, rooms: [], lifts: [] };
}

function wholeNumbers(fields) {
  if (!fields.every((f) => /^-?\d+$/.test(f))) return null;
  return fields.map((f) => Math.max(-Saturated, Math.min(Saturated, Number(f))));
}

// The level a text describes, and the lines that could not be taken in:
// [{line, text}], for the page to mention. A second title or start line is
// one of them: the first one counts. Lines may end in CR LF, LF or CR alone.
export function readLevel(text) {
  const level = emptyLevel();
  const dropped = [];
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
    } else if (keyword === 'lift' && numbers?.length === 3) {
      const [room, low, high] = numbers;
      level.lifts.push({ room, low, high });
    } else {
      drop();
    }
  });
  return { level, dropped };
}

// The text, and what each of its lines holds: lines[n] for line n is
// {room} (1-based), {room, wall} (0-based within the room), {start},
// {lift: room} or undefined.
export function writeLevel(level) {
  const out = [Version, '# Made with the roomwalk level editor.'];
  const lines = [];
  const add = (text, what) => {
    out.push(text);
    lines[out.length] = what;
  };
  if (level.title) add(`title ${level.title}`, { title: true });
  if (level.textures) add(`textures ${level.textures}`, { textures: true });
  const s = level.start;
  if (s) add(`start ${s.x} ${s.y} ${s.room} ${s.angle}`, { start: true });
  for (const lift of level.lifts) add(`lift ${lift.room} ${lift.low} ${lift.high}`, { lift: lift.room });
  level.rooms.forEach((room, r) => {
    out.push('');
    const flags = room.flags ? ` ${room.flags}` : '';
    add(`room ${room.floor} ${room.height} ${room.ceiling} ${room.floorTexture}${flags}`, { room: r + 1 });
    room.walls.forEach((w, k) => add(`wall ${w.x} ${w.y} ${w.next} ${w.texture}`, { room: r + 1, wall: k }));
  });
  return { text: out.join('\n') + '\n', lines };
}

// A name for the saved file: the title in lower case, words joined by -.
export function fileNameOf(level) {
  const words = level.title.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
  return (words || 'untitled') + '.level';
}
