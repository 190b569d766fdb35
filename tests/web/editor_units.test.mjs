// The editor's geometry and level changes, run by node's own test runner:
//   node --test tests/web/editor_units.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const top = join(dirname(fileURLToPath(import.meta.url)), '../..');
// The page's modules, in the web host's folder.
const page = join(top, 'src/hosts/web/page');
const { convexParts, cross, doubleArea, hasRoomInside, isConvexRoom, overlapPoint } = await import(join(page, 'geometry.js'));
const edits = await import(join(page, 'level_edits.js'));
const { emptyLevel, readLevel, writeLevel, fileNameOf } = await import(join(page, 'level_text.js'));
const { encodeLevel, decodeLevel } = await import(join(page, 'share_link.js'));
const { snapPoint } = await import(join(page, 'snapping.js'));
const { LevelHistory } = await import(join(page, 'level_history.js'));

const points = (list) => list.map(([x, y]) => ({ x, y }));
const outline = (room) => room.walls.map(({ x, y }) => ({ x, y }));

const Outlines = {
  square: [[0, 0], [256, 0], [256, 256], [0, 256]],
  L: [[128, 128], [640, 128], [640, 384], [384, 384], [384, 768], [128, 768]],
  U: [[0, 0], [300, 0], [300, 300], [200, 300], [200, 100], [100, 100], [100, 300], [0, 300]],
  comb: [[0, 0], [400, 0], [400, 200], [300, 200], [300, 100], [250, 100], [250, 200], [150, 200], [150, 100],
    [100, 100], [100, 200], [0, 200]],
  chevron: [[0, 0], [10, 0], [10, 10], [4, 3], [0, 10]],
  'slanted notch': [[0, 0], [90, 0], [90, 70], [60, 40], [30, 70], [0, 70]],
  'straight corners': [[0, 0], [64, 0], [128, 0], [128, 64], [64, 64], [64, 128], [0, 128], [0, 64]],
};

test('a concave outline becomes convex rooms that cover it exactly once', () => {
  for (const [name, list] of Object.entries(Outlines)) {
    const parts = convexParts(points(list));
    assert.ok(parts, name);
    for (const part of parts) {
      assert.ok(isConvexRoom(part), `${name}: ${JSON.stringify(part)}`);
      assert.ok(part.every((p) => Number.isInteger(p.x) && Number.isInteger(p.y)), name);
    }
    const area = parts.reduce((sum, part) => sum + doubleArea(part), 0);
    assert.equal(area, doubleArea(points(list)), `${name}: the parts' area`);
    for (let i = 0; i < parts.length; ++i) {
      for (let j = i + 1; j < parts.length; ++j) assert.equal(overlapPoint(parts[i], parts[j]), null, `${name}: ${i} and ${j}`);
    }
    if (name === 'square') assert.equal(parts.length, 1);
    if (name === 'L') assert.equal(parts.length, 2);
  }
});

// What the engine needs of a level: convex counter-clockwise rooms, each
// portal with exactly one twin, and no other wall of its room on a portal's
// line (a solid wall there stops the viewer, another portal takes it into
// the wrong room).
function assertPlayable(level) {
  const n = level.rooms.length;
  level.rooms.forEach((room, i) => {
    const r = i + 1;
    assert.ok(isConvexRoom(outline(room)), `room ${r} is convex`);
    room.walls.forEach((w, k) => {
      const m = room.walls.length;
      const end = room.walls[(k + 1) % m];
      const before = room.walls[(k + m - 1) % m];
      if (cross(before, w, end) === 0) {
        assert.ok(before.next === 0 && w.next === 0, `room ${r}: a portal in line with another wall at (${w.x}, ${w.y})`);
      }
      if (!w.next) return;
      assert.ok(w.next >= 1 && w.next <= n && w.next !== r);
      const other = level.rooms[w.next - 1];
      const twins = other.walls.filter((t, j) => t.next === r && t.x === end.x && t.y === end.y &&
        other.walls[(j + 1) % other.walls.length].x === w.x && other.walls[(j + 1) % other.walls.length].y === w.y);
      assert.equal(twins.length, 1, `room ${r}'s portal at (${w.x}, ${w.y}) has one twin`);
    });
  });
}

const area = (level) => level.rooms.reduce((sum, room) => sum + doubleArea(outline(room)), 0);
const portalWalls = (level) => level.rooms.flatMap((room) => room.walls).filter((w) => w.next).length;

test('an L drawn either way round is convex rooms joined by portals', () => {
  for (const corners of [Outlines.L, [...Outlines.L].reverse()]) {
    const level = emptyLevel();
    assert.deepEqual(edits.addOutline(level, points(corners)), { rooms: [1, 2, 3] });
    assertPlayable(level);
    assert.equal(area(level), doubleArea(points(Outlines.L)));
    // Its corner is a room of its own, so that each door is a whole side.
    assert.equal(level.rooms.length, 3);
    assert.equal(portalWalls(level), 4);
  }
});

test('a side room along part of a wall: the walls are split at its corners and become a portal pair', () => {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 0], [512, 0], [512, 512], [0, 512]]));
  const result = edits.addOutline(level, points([[512, 128], [768, 128], [768, 384], [512, 384]]));
  assertPlayable(level);
  // The hall is cut square across at the door's ends, so that the door is
  // the whole east side of the hall's middle part.
  assert.equal(level.rooms.length, 4);
  const side = level.rooms[result.rooms[0] - 1];
  const door = side.walls.find((w) => w.next);
  assert.deepEqual([door.x, door.y], [512, 384]);
  const middle = level.rooms[door.next - 1];
  assert.deepEqual(outline(middle).map((p) => [p.x, p.y]).sort(), [[0, 128], [0, 384], [512, 128], [512, 384]]);
  assert.equal(area(level), 512 * 512 * 2 + 256 * 256 * 2);
});

test('a side room longer than the wall it lies along is split at the wall\'s corners', () => {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 128], [256, 128], [256, 384], [0, 384]]));
  edits.addOutline(level, points([[256, 0], [512, 0], [512, 512], [256, 512]]));
  assertPlayable(level);
  const corners = level.rooms.flatMap(outline).filter((p) => p.x === 256).map((p) => p.y);
  assert.ok(corners.includes(128) && corners.includes(384), JSON.stringify(corners));
  // The side room is cut in three, its middle part the door's room.
  assert.equal(level.rooms.length, 4);
  assert.equal(portalWalls(level), 6);
});

const rect = (x0, y0, x1, y1) => [[x0, y0], [x1, y0], [x1, y1], [x0, y1]];
const T = [[0, 256], [128, 256], [128, 0], [256, 0], [256, 256], [384, 256], [384, 384], [0, 384]];

// Drawings on the grid, drawn in order: rooms is how many rooms they make,
// whole the drawings that stay one room each (a lift drawn as one room
// stays one).
const DoorCases = [
  { name: 'an L, a room east of its north arm, one south across its inside corner',
    draw: [Outlines.L, rect(384, 512, 640, 704), rect(256, 0, 512, 128)], rooms: 8, whole: [1, 2] },
  { name: 'the south room first, then the L', draw: [rect(256, 0, 512, 128), Outlines.L], rooms: 4, whole: [0] },
  { name: 'an L on a room along its whole south side', draw: [Outlines.L, rect(0, 0, 768, 128)], rooms: 6, whole: [] },
  { name: 'an L, a room in its inside corner', draw: [Outlines.L, rect(384, 384, 640, 640)], rooms: 5, whole: [1] },
  { name: 'a T', draw: [T], rooms: 4, whole: [] },
  { name: 'a T, a room under one arm, one over the bar across the stem',
    draw: [T, rect(0, 128, 128, 256), rect(64, 384, 320, 512)], rooms: 7, whole: [1, 2] },
  { name: 'a hall, three doors along its north side',
    draw: [rect(0, 0, 512, 256), rect(64, 256, 192, 384), rect(256, 256, 320, 384), rect(384, 256, 512, 384)], rooms: 9,
    whole: [1, 2, 3] },
  { name: 'a hall, two rooms side by side along its north side',
    draw: [rect(0, 0, 512, 256), rect(0, 256, 256, 384), rect(256, 256, 512, 384)], rooms: 4, whole: [1, 2] },
  { name: 'a hall with two doors north, then a room across both',
    draw: [rect(0, 0, 512, 256), rect(64, 256, 192, 384), rect(320, 256, 448, 384), rect(128, 384, 384, 512)], rooms: 12,
    whole: [1, 2] },
];

test('every door is a whole side of both its rooms, in as few rooms as the drawing allows', () => {
  for (const { name, draw, rooms, whole } of DoorCases) {
    const level = emptyLevel();
    const made = draw.map((corners) => edits.addOutline(level, points(corners)));
    assert.ok(made.every((m) => m.rooms), name);
    assertPlayable(level);
    assert.equal(area(level), draw.reduce((sum, d) => sum + Math.abs(doubleArea(points(d))), 0), name);
    assert.equal(level.rooms.length, rooms, name);
    for (const d of whole) assert.equal(made[d].rooms.length, 1, `${name}: drawing ${d} is one room`);
  }
});

// The viewer keeps 16 units from the line of every solid wall: a room
// without such a place cannot be entered.
test('a door near a corner of the room it opens into leaves no room that the viewer cannot enter', () => {
  for (const [y0, y1] of [[4, 68], [8, 72], [16, 80], [24, 88], [440, 504], [444, 508], [424, 488], [104, 168]]) {
    const level = emptyLevel();
    edits.addOutline(level, points(rect(0, 0, 512, 512)));
    assert.ok(edits.addOutline(level, points(rect(512, y0, 768, y1))).rooms);
    edits.addOutline(level, points(rect(768, Math.max(0, y0 - 64), 1024, y1 + 64)));
    assertPlayable(level);
    level.rooms.forEach((room, i) => {
      const solid = room.walls.map((w) => w.next === 0);
      assert.ok(hasRoomInside(outline(room), solid, 16), `a door from ${y0} to ${y1}: room ${i + 1} ${JSON.stringify(outline(room))}`);
    });
  }
});

test('rectangles and Ls drawn at random against each other stay playable and cover what was drawn', () => {
  let seed = 987;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return Math.floor(seed / 65536) % n;
  };
  for (let t = 0; t < 60; ++t) {
    const level = emptyLevel();
    let drawn = 0;
    for (let k = 0; k < 12; ++k) {
      const [x, y, w, h] = [32 * random(12), 32 * random(12), 32 * (1 + random(5)), 32 * (1 + random(5))];
      let corners = [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];
      const [cx, cy] = [x + 32 * (1 + random(w / 32)), y + 32 * (1 + random(h / 32))];
      if (random(3) === 0 && cx < x + w && cy < y + h) corners = [[x, y], [x + w, y], [x + w, cy], [cx, cy], [cx, y + h], [x, y + h]];
      if (random(2)) corners.reverse();
      if (edits.addOutline(level, points(corners)).refused) continue;
      drawn += Math.abs(doubleArea(points(corners)));
      assertPlayable(level);
    }
    assert.equal(area(level), drawn);
  }
});

test('rooms that touch only at a corner or along no side stay apart', () => {
  const level = emptyLevel();
  edits.addOutline(level, points(Outlines.square));
  edits.addOutline(level, points([[256, 256], [512, 256], [512, 512], [256, 512]]));
  assertPlayable(level);
  assert.equal(portalWalls(level), 0);
});

test('outlines that cross themselves, overlap a room or enclose no area are refused, saying where', () => {
  const cases = [
    { corners: [[0, 0], [100, 100], [100, 0], [0, 100]], reason: /crosses itself/, at: { x: 50, y: 50 } },
    { corners: [[0, 0], [100, 0], [50, 50], [100, 100], [0, 100], [50, 50]], reason: /crosses itself/, at: { x: 50, y: 50 } },
    { corners: [[0, 0], [100, 0], [200, 0]], reason: /on one line/ },
    { corners: [[0, 0], [100, 0]], reason: /at least 3 corners/ },
    { corners: [[600, 600], [800, 600], [800, 800], [600, 800]], reason: /overlap room 1/, at: { x: 650, y: 650 } },
    { corners: [[400, 400], [1000, 400], [1000, 1000], [400, 1000]], reason: /overlap room 1/, at: { x: 600, y: 600 } },
    { corners: [[300, 0], [900, 0], [900, 100], [650, 100], [650, 900], [550, 900], [550, 100], [300, 100]], reason: /overlap room 1/ },
  ];
  for (const { corners, reason, at } of cases) {
    const level = emptyLevel();
    edits.addOutline(level, points([[500, 500], [700, 500], [700, 700], [500, 700]]));
    const before = structuredClone(level);
    const result = edits.addOutline(level, points(corners));
    assert.match(result.refused ?? '', reason, JSON.stringify(corners));
    assert.ok(result.at, 'a place to show the reason');
    if (at) assert.deepEqual(result.at, at);
    assert.deepEqual(level, before);
  }
});

test('a deleted room is gone from every number: portals, lifts and the start', () => {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 0], [256, 0], [256, 256], [0, 256]]));
  edits.addOutline(level, points([[256, 0], [512, 0], [512, 256], [256, 256]]));
  edits.addOutline(level, points([[512, 0], [768, 0], [768, 256], [512, 256]]));
  level.lifts = [{ room: 1, low: 0, high: 64 }, { room: 3, low: 0, high: 32 }];
  level.start = { x: 640, y: 128, room: 3, angle: 0 };
  edits.deleteRoom(level, 2);
  assertPlayable(level);
  assert.equal(portalWalls(level), 0);
  assert.deepEqual(level.lifts, [{ room: 1, low: 0, high: 64 }, { room: 2, low: 0, high: 32 }]);
  assert.equal(level.start.room, 2);
});

test('a corner moved drags the rooms that share it, and is refused where a room would turn right', () => {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 0], [256, 0], [256, 256], [0, 256]]));
  edits.addOutline(level, points([[256, 0], [512, 0], [512, 256], [256, 256]]));
  assert.deepEqual(edits.moveCorner(level, { x: 256, y: 256 }, { x: 288, y: 320 }), {});
  assertPlayable(level);
  assert.equal(portalWalls(level), 2);
  const before = structuredClone(level);
  const refused = edits.moveCorner(structuredClone(level), { x: 288, y: 320 }, { x: 128, y: 64 });
  assert.match(refused.refused, /would not be convex/);
  assert.deepEqual(level, before);
});

test('a deleted corner takes its portals with it, and their twins become solid', () => {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 0], [256, 0], [256, 256], [0, 256]]));
  edits.addOutline(level, points([[256, 0], [512, 0], [512, 256], [256, 256]]));
  const room = level.rooms[0];
  const k = room.walls.findIndex((w) => w.x === 256 && w.y === 256);
  assert.deepEqual(edits.deleteCorner(level, 1, k), {});
  assert.equal(portalWalls(level), 0);
  assert.equal(level.rooms[0].walls.length, 3);
  assert.match(edits.deleteCorner(level, 1, 0).refused, /at least 3 walls/);
});

test('the text written is read back as the same level, and the built-in level keeps its lines', () => {
  const level = emptyLevel();
  edits.addOutline(level, points(Outlines.L));
  Object.assign(level, { title: 'L hall', start: { x: 192, y: 256, room: 2, angle: 128 }, lifts: [{ room: 1, low: -8, high: 40 }] });
  level.rooms[1].flags = 1;
  const { text } = writeLevel(level);
  assert.deepEqual(readLevel(text).level, level);
  assert.equal(writeLevel(readLevel(text).level).text, text);
  assert.equal(fileNameOf(level), 'l-hall.level');

  const builtin = readFileSync(join(top, 'levels/builtin.level'), 'utf8');
  const code = (t) => t.split('\n').map((l) => l.split('#')[0].trim().replace(/\s+/g, ' ')).filter((l) => /^(start|lift|room|wall) /.test(l));
  assert.deepEqual(code(writeLevel(readLevel(builtin).level).text), code(builtin));
});

test('a level of version 2 keeps its doors, switches, lights, skies, things and triggered lifts', () => {
  const text = readFileSync(join(top, 'levels/keep.level'), 'utf8');
  const { level, dropped } = readLevel(text);
  assert.deepEqual(dropped, []);
  assert.deepEqual(level.rooms[1].door, { speed: 4, wait: 105 });
  assert.deepEqual(level.lifts, [{ room: 4, low: -128, high: 0, trigger: true }]);
  assert.equal(level.rooms[3].walls[0].switch, 4);
  assert.equal(level.rooms[4].walls[2].switch, 4);
  assert.deepEqual(level.rooms.map((r) => [r.light ?? 0, r.sky ?? 0]), [[0, 10], [0, 0], [60, 0], [0, 0], [-40, 0]]);
  assert.deepEqual(level.things[0], { x: 240, y: 600, room: 1, texture: 8, size: 128 });
  assert.deepEqual(level.things[4], { x: 560, y: 700, room: 1, texture: 9, size: 64 });
  const written = writeLevel(level).text;
  assert.match(written, /^roomwalk-level 2\n/);
  // A thing's size of 64 is its default, written or not.
  const code = (t) => t.split('\n').map((l) => l.split('#')[0].trim().replace(/\s+/g, ' ').replace(/^(thing( -?\d+){4}) 64$/, '$1'))
    .filter((l) => l && !/^(roomwalk-level|title|textures) /.test(l)).sort();
  assert.deepEqual(code(written), code(text));
  assert.equal(writeLevel(readLevel(written).level).text, written);
});

// Two rooms side by side, joined by a portal: room 1 west, room 2 east.
function twoRooms() {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 0], [256, 0], [256, 256], [0, 256]]));
  edits.addOutline(level, points([[256, 0], [512, 0], [512, 256], [256, 256]]));
  level.start = { x: 128, y: 128, room: 1, angle: 0 };
  return level;
}

test('the version line says 2 exactly while a version 2 feature is used, and each is read back', () => {
  const solidOf = (level, r) => level.rooms[r - 1].walls.findIndex((w) => w.next === 0);
  const cases = [
    ['door', (l) => { l.rooms[0].door = { speed: 8, wait: 35 }; }, /^door 1 8 35$/m],
    ['door at its defaults', (l) => { l.rooms[0].door = { speed: 4, wait: 140 }; }, /^door 1$/m],
    ['triggered lift', (l) => { l.lifts.push({ room: 2, low: 0, high: 64, trigger: true }); }, /^lift 2 0 64 trigger$/m],
    ['switch', (l) => { l.rooms[1].walls[solidOf(l, 2)].switch = 1; }, /^switch 2 \d 1$/m],
    ['light', (l) => { l.rooms[1].light = -40; }, /^light 2 -40$/m],
    ['sky', (l) => { l.rooms[0].sky = 10; }, /^sky 1 10$/m],
    ['thing', (l) => { l.things.push({ x: 100, y: 90, room: 1, texture: 3, size: 96 }); }, /^thing 100 90 1 3 96$/m],
  ];
  const plain = writeLevel(twoRooms()).text;
  assert.match(plain, /^roomwalk-level 1\n/);
  assert.doesNotMatch(plain, /^(door|switch|light|sky|thing) /m);
  for (const [name, use, line] of cases) {
    const level = twoRooms();
    use(level);
    const { text } = writeLevel(level);
    assert.match(text, /^roomwalk-level 2\n/, name);
    assert.match(text, line, name);
    assert.deepEqual(readLevel(text).level, readLevel(writeLevel(readLevel(text).level).text).level, name);
    assert.equal(writeLevel(readLevel(text).level).text, text, name);
  }
  // A file of version 2 that uses none of it is saved as version 1.
  assert.equal(writeLevel(readLevel(plain.replace('roomwalk-level 1', 'roomwalk-level 2')).level).text, plain);
  // A light of 0 is the classic shading: nothing of version 2.
  assert.match(writeLevel(readLevel(`${plain}light 1 0\n`).level).text, /^roomwalk-level 1\n/);
});

test('lines that name a room may come before it; a switch on a wall the room lacks is left out', () => {
  const text = 'roomwalk-level 2\ndoor 1 2\nswitch 1 9 1\nswitch 1 2 1\nroom 0 64 1 2\nwall 0 0 0 1\nwall 0 64 0 1\nwall 64 64 0 1\n';
  const { level, dropped } = readLevel(text);
  assert.deepEqual(level.rooms[0].door, { speed: 2, wait: 140 });
  assert.equal(level.rooms[0].walls[1].switch, 1);
  assert.deepEqual(dropped.map((d) => d.line), [3]);
});

test('deleting a room takes its things and switches into it away and renumbers the rest', () => {
  const level = twoRooms();
  edits.addOutline(level, points([[512, 0], [768, 0], [768, 256], [512, 256]]));
  level.rooms[2].door = { speed: 4, wait: 140 };
  level.rooms[0].walls[0].switch = 3;  // room 1's north wall starts room 3's door
  level.rooms[0].walls[3].switch = 2;
  level.things.push({ x: 300, y: 100, room: 2, texture: 1, size: 64 }, { x: 600, y: 100, room: 3, texture: 2, size: 64 });
  edits.deleteRoom(level, 2);
  assert.equal(level.rooms[0].walls[0].switch, 2);
  assert.ok(!level.rooms[0].walls[3].switch);
  assert.deepEqual(level.things, [{ x: 600, y: 100, room: 2, texture: 2, size: 64 }]);
  assert.doesNotMatch(writeLevel(level).text, /^switch 1 4 /m);
});

test('a wall made a portal is no switch any more', () => {
  const level = twoRooms();
  const k = level.rooms[0].walls.findIndex((w) => w.next === 2);
  edits.makeSolid(level, 1, k);
  level.rooms[0].walls[k].switch = 2;
  edits.makePortal(level, 1, k);
  assert.equal(level.rooms[0].walls[k].next, 2);
  assert.ok(!level.rooms[0].walls[k].switch);
  assert.match(writeLevel(level).text, /^roomwalk-level 1\n/);
});

test('lines the editor cannot take in are named; numbers out of range are kept for the checker', () => {
  const { level, dropped } = readLevel('roomwalk-level 1\nroom 0 9999 1 2\nwall 1 2 0 x\nwibble\nwall 0 0 0 1\n');
  assert.deepEqual(dropped.map((d) => d.line), [3, 4]);
  assert.equal(level.rooms[0].height, 9999);
  assert.equal(level.rooms[0].walls.length, 1);
});

test('a share link\'s data gives back the level\'s text; other data is refused', async () => {
  const text = readFileSync(join(top, 'levels/octagon-court.level'), 'utf8');
  const data = await encodeLevel(text);
  assert.match(data, /^[A-Za-z0-9_-]+$/);
  assert.ok(data.length < text.length / 2);
  assert.equal(await decodeLevel(data), text);
  for (const bad of ['not base64!', 'AAAA', 'A']) await assert.rejects(decodeLevel(bad));
});

test('a corner snaps to a grid point aimed at, else a room\'s corner, else a wall, else the grid', () => {
  const level = emptyLevel();
  edits.addOutline(level, points([[0, 0], [100, 0], [100, 50], [0, 50]]));
  edits.addOutline(level, points([[200, 0], [300, 30], [200, 60]]));
  edits.addOutline(level, points([[0, 100], [100, 100], [100, 101]]));
  const options = { gridStep: 32, snap: true, reach: 6, exact: 1 };
  const cases = [
    [{ x: 97, y: 52 }, { x: 100, y: 50 }],  // a corner
    [{ x: 96.5, y: 96.4 }, { x: 96, y: 96 }],  // the grid point aimed at, though a wall is near
    [{ x: 60, y: 70 }, { x: 64, y: 64 }],  // the grid, nothing near
    [{ x: 66, y: 52 }, { x: 64, y: 50 }],  // a wall, where a grid line crosses it
    [{ x: 250, y: 16.5 }, { x: 250, y: 15 }],  // a slanted wall that no grid line crosses near here at a whole point
    [{ x: 203, y: 3 }, { x: 200, y: 0 }],  // its corner, not a grid line's crossing
    [{ x: 40, y: -9 }, { x: 32, y: 0 }],  // the grid, inside the map
  ];
  for (const [p, expected] of cases) assert.deepEqual(snapPoint(p, level, options), expected, JSON.stringify(p));
  assert.deepEqual(snapPoint({ x: 60.4, y: 70.6 }, level, { ...options, snap: false }), { x: 60, y: 71 });
});

test('a refused change leaves the history as it was; undo and redo step through the rest', () => {
  const history = new LevelHistory(emptyLevel());
  history.change((l) => edits.addOutline(l, points(Outlines.square)));
  const drawn = structuredClone(history.level);
  assert.ok(history.change((l) => edits.addOutline(l, points(Outlines.square))).refused);
  assert.deepEqual(history.level, drawn);
  history.undo();
  assert.equal(history.level.rooms.length, 0);
  history.redo();
  assert.deepEqual(history.level, drawn);
  assert.ok(!history.canRedo());
});

// What a link, an opened file or a drop may hold before the editor takes it in.
const { plainTitle } = await import(join(page, 'share_link.js'));
const { takeInLevel, MaxRooms, MaxWalls } = await import(join(page, 'level_intake.js'));
const { MaxUndo } = await import(join(page, 'level_history.js'));
const { deflateSync } = await import('node:zlib');

const linkOf = (bytes) => deflateSync(bytes).toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');

test('inflating a link stops one byte past 1 MiB', async () => {
  await assert.rejects(decodeLevel(linkOf(Buffer.alloc(200 << 20, '\n'))), /larger than 1 MiB/);
  await assert.rejects(decodeLevel(linkOf(Buffer.alloc((1 << 20) + 1, 'a'))), /larger than 1 MiB/);
  assert.equal((await decodeLevel(linkOf(Buffer.alloc(1 << 20, 'a')))).length, 1 << 20);
});

test('a title with control characters becomes a plain name', () => {
  assert.equal(plainTitle('a\0b\nc\x1b[31md\x7f'), 'a_b_c_[31md_');
  assert.equal(plainTitle('Plain title'), 'Plain title');
});

test('a text is taken in only when it holds a level within the limits', () => {
  const room = (walls) => 'room 0 96 1 1\n' + 'wall 0 0 0 1\n'.repeat(walls);
  const cases = [
    ['hello', /holds no level file/],
    ['\0'.repeat(1000), /holds no level file/],
    ['roomwalk-level 1\n' + '\n'.repeat(1 << 20), /larger than the 1 MiB/],
    ['roomwalk-level 1\n' + room(MaxWalls + 1), /257 walls, and a level holds at most 256/],
    ['roomwalk-level 1\n' + room(1).repeat(MaxRooms + 1), /256 rooms, and a level holds at most 255/],
  ];
  for (const [text, refused] of cases) assert.match(takeInLevel(text, 'The link').refused, refused);
  const fine = takeInLevel('# made by hand\nroomwalk-level 1\n' + room(MaxWalls), 'The link');
  assert.equal(fine.refused, undefined);
  assert.equal(fine.level.rooms[0].walls.length, MaxWalls);
});

test('a second title or start line is left out and named; CR alone ends a line', () => {
  const { level, dropped } = readLevel('roomwalk-level 1\rtitle One\rtitle Two\rstart 1 1 1 0\rstart 2 2 1 0\r');
  assert.equal(level.title, 'One');
  assert.deepEqual(level.start, { x: 1, y: 1, room: 1, angle: 0 });
  assert.deepEqual(dropped, [{ line: 3, text: 'title Two' }, { line: 5, text: 'start 2 2 1 0' }]);
});

test('undo keeps a bounded number of changes, and what was kept below them', () => {
  const history = new LevelHistory(emptyLevel());
  history.keepBelow({ ...emptyLevel(), title: 'below' });
  for (let i = 0; i < 3; i++) history.change((l) => { l.title = `change ${i}`; });
  while (history.canUndo()) history.undo();
  assert.equal(history.level.title, 'below');
  for (let i = 0; i < MaxUndo + 50; i++) history.change((l) => { l.title = `change ${i}`; });
  assert.equal(history.undone.length, MaxUndo);
  assert.equal(history.undone[0].title, 'change 49');
});

const moves = await import(join(page, 'room_moves.js'));
const solidLevel = (...rects) => {
  const level = emptyLevel();
  for (const r of rects) assert.ok(edits.addOutline(level, points(r)).rooms);
  return level;
};

test('a room moved along a wall keeps a door where its side still lies along the wall, and takes the start with it', () => {
  const level = solidLevel(rect(0, 0, 256, 256), rect(256, 0, 512, 256));
  level.start = { x: 400, y: 64, room: 2, angle: 0 };
  const result = moves.moveRooms(level, [2], 0, 128);
  assert.ok(result.rooms, JSON.stringify(result));
  assertPlayable(level);
  assert.equal(area(level), 2 * 256 * 256 * 2);
  // The door is the half of the side that the rooms still share (the
  // rooms are cut so that it is a whole side of each).
  const doors = level.rooms.flatMap((room) => room.walls.flatMap((w, k) => {
    const end = room.walls[(k + 1) % room.walls.length];
    return w.next && w.x === 256 && end.x === 256 ? [[Math.min(w.y, end.y), Math.max(w.y, end.y)]] : [];
  }));
  assert.deepEqual(doors, [[128, 256], [128, 256]]);
  const start = level.start;
  assert.deepEqual([start.x, start.y], [400, 192]);
  assert.ok(edits.roomAt(level, start) === start.room);
});

test('a room moved away walls up its doors and leaves the room it left whole', () => {
  const level = solidLevel(rect(0, 0, 512, 512), rect(512, 128, 768, 384));
  assert.equal(level.rooms.length, 4);  // the hall cut square across at the door
  const side = level.rooms.findIndex((room) => room.walls.some((w) => w.x === 768)) + 1;
  assert.ok(moves.moveRooms(level, [side], 1024, 0).rooms);
  assertPlayable(level);
  assert.equal(portalWalls(level) % 2, 0);
  const moved = level.rooms.find((room) => room.walls.some((w) => w.x === 1792));
  assert.ok(moved.walls.every((w) => w.next === 0) && moved.walls.length === 4);
});

test('a move onto another room or off the map is refused, saying where', () => {
  const level = solidLevel(rect(0, 0, 256, 256), rect(512, 0, 768, 256));
  const before = structuredClone(level);
  const history = new LevelHistory(level);
  const onto = history.change((l) => moves.moveRooms(l, [2], -384, 0));
  assert.match(onto.refused, /would overlap room 1/);
  assert.ok(onto.at);
  assert.match(history.change((l) => moves.moveRooms(l, [1], -32, 0)).refused, /between 0 and 16383/);
  assert.deepEqual(history.level, before);
});

test('rooms copied and pasted keep their doors to each other and their lifts, and open onto the rooms they are pasted beside', () => {
  const level = solidLevel(Outlines.L);
  level.lifts.push({ room: 1, low: 0, high: 64 });
  const copied = moves.copyRooms(level, [1, 2, 3]);
  assert.deepEqual(copied.box, { x0: 128, y0: 128, x1: 640, y1: 768 });
  // Beside the first, the copy's west side along the L's east side.
  const result = moves.pasteRooms(level, copied, 512, 0);
  assert.ok(result.rooms, JSON.stringify(result));
  assertPlayable(level);
  assert.equal(area(level), 2 * doubleArea(points(Outlines.L)));
  assert.equal(level.lifts.length, 2);
  const across = level.rooms.flatMap((room, i) => room.walls.filter((w) => w.next && result.rooms.includes(i + 1) !== result.rooms.includes(w.next)));
  assert.ok(across.length >= 2, 'a door between the L and its copy');
  assert.match(moves.pasteRooms(level, copied, 0, 0).refused, /overlap/);
});

const surfaces = await import(join(page, 'surface_edits.js'));

test('a surface picked in the view turns through the set\'s pages, round from the last to the first', () => {
  const level = solidLevel(rect(0, 0, 256, 256));
  Object.assign(level.rooms[0], { ceiling: 5, floorTexture: 1 });
  level.rooms[0].walls[2].texture = 9;  // beyond a set of 5
  const turns = [
    [{ kind: 'ceiling', room: 1, wall: 0 }, 1, () => level.rooms[0].ceiling, 1],
    [{ kind: 'floor', room: 1, wall: 0 }, -1, () => level.rooms[0].floorTexture, 5],
    [{ kind: 'wall', room: 1, wall: 3 }, 1, () => level.rooms[0].walls[2].texture, 1],
    [{ kind: 'wall', room: 1, wall: 1 }, 1, () => level.rooms[0].walls[0].texture, 2],
  ];
  for (const [pick, by, read, expected] of turns) {
    assert.deepEqual(surfaces.turnTexture(level, pick, 5, by), {});
    assert.equal(read(), expected, JSON.stringify(pick));
  }
  assert.deepEqual(level.rooms[0].walls.map((w) => w.texture), [2, 1, 1, 1]);
});

test('the wheel moves a floor or a ceiling and leaves the other where it is; they never meet', () => {
  const level = solidLevel(rect(0, 0, 256, 256));
  const floor = { kind: 'floor', room: 1, wall: 0 };
  const ceiling = { kind: 'ceiling', room: 1, wall: 0 };
  surfaces.moveFloorOrCeiling(level, floor, 32);
  assert.deepEqual([level.rooms[0].floor, level.rooms[0].height], [32, 96]);
  surfaces.moveFloorOrCeiling(level, ceiling, -64);
  assert.deepEqual([level.rooms[0].floor, level.rooms[0].height], [32, 32]);
  assert.match(surfaces.moveFloorOrCeiling(level, floor, 32).refused, /would meet/);
  assert.deepEqual(surfaces.moveFloorOrCeiling(level, { kind: 'wall', room: 1, wall: 1 }, 32), {});
  assert.deepEqual([level.rooms[0].floor, level.rooms[0].height], [32, 32]);
});

const checkerLines = await import(join(page, 'checker_lines.js'));

test('a checker\'s line names what it is about, in plain words', () => {
  const level = solidLevel(rect(0, 0, 256, 256));
  Object.assign(level, { title: 'Square', textures: 'courtyard' });
  const { lines } = writeLevel(level);
  // The lines: version, comment, title (3), textures (4), blank, room (6), walls (7 to 10).
  const cases = [
    ['editor.level:10: the level has no start line', { tool: 'start' }, 'the level has no start line', false],
    ['editor.level:3: a title holds no tabs', { field: '#title' }, 'a title holds no tabs', false],
    ['editor.level:4: texture set name', { field: '#texture-set' }, 'texture set name', false],
    ['editor.level:6: warning: room 1 cannot be reached', { rooms: [1] }, 'room 1 cannot be reached', true],
    ['editor.level:8: warning: the portal', { room: 1, wall: 1 }, 'the portal', true],
    ['roomwalk: editor.level: the level file is larger than 1 MiB', null, 'editor.level: the level file is larger than 1 MiB', false],
  ];
  for (const [message, named, text, warning] of cases) {
    assert.deepEqual(checkerLines.namedBy(message, lines), named, message);
    assert.deepEqual(checkerLines.plainMessage(message), { text, warning }, message);
  }
  // The walls a line names by their file lines, named as the editor shows them.
  const walls = [
    ['editor.level:6: warning: x: its middle is 16 units from the wall of line 9 and needs 20',
      'x: its middle is 16 units from wall 3 of room 1 and needs 20'],
    ['editor.level:6: warning: x: its middle is 16 units from the opening of line 7 and needs 20',
      'x: its middle is 16 units from the opening at wall 1 of room 1 and needs 20'],
    ['editor.level:8: warning: y: the solid wall of line 10 holds the viewer back',
      'y: solid wall 4 of room 1 holds the viewer back'],
    ['editor.level:8: warning: z: the wall of line 6 and the wall of line 40',
      'z: the wall of line 6 and the wall of line 40'],
  ];
  for (const [message, text] of walls) {
    assert.deepEqual(checkerLines.plainMessage(message, lines), { text, warning: true }, message);
  }
});

test('a checker\'s line about a door, a switch or a thing names the room, the wall or the thing', () => {
  const level = solidLevel(rect(0, 0, 256, 256));
  level.rooms[0].door = { speed: 8, wait: 140 };
  level.rooms[0].walls[2].switch = 1;
  level.things.push({ x: 10, y: 10, room: 1, texture: 1, size: 64 }, { x: 100, y: 100, room: 1, texture: 2, size: 64 });
  const { text, lines } = writeLevel(level);
  const at = (start) => text.split('\n').findIndex((l) => l.startsWith(start)) + 1;
  const cases = [
    [`editor.level:${at('door ')}: a second door`, { rooms: [1] }],
    [`editor.level:${at('switch ')}: warning: the switch starts nothing`, { room: 1, wall: 2 }],
    [`editor.level:${at('thing 100 ')}: warning: the thing, 64 units wide`, { thing: 1 }],
  ];
  for (const [message, named] of cases) assert.deepEqual(checkerLines.namedBy(message, lines), named, message);
});

test('a door, its switch and a thing copied together start and stand in the copy; a room moved takes its things', () => {
  const level = twoRooms();
  level.rooms[1].door = { speed: 4, wait: 140 };
  const k = level.rooms[0].walls.findIndex((w) => w.next === 0);
  level.rooms[0].walls[k].switch = 2;
  level.rooms[1].walls[level.rooms[1].walls.findIndex((w) => w.next === 0)].switch = 1;
  level.things.push({ x: 300, y: 100, room: 2, texture: 4, size: 64 });
  const copied = moves.copyRooms(level, [1, 2]);
  const result = moves.pasteRooms(level, copied, 0, 512);
  assert.deepEqual(result.rooms, [3, 4]);
  assert.equal(level.rooms[2].walls[k].switch, 4);
  assert.ok(level.rooms[3].walls.some((w) => w.switch === 3));
  assert.deepEqual(level.rooms[3].door, { speed: 4, wait: 140 });
  assert.deepEqual(level.things[1], { x: 300, y: 612, room: 4, texture: 4, size: 64 });
  assert.ok(moves.moveRooms(level, [3, 4], 1024, 0).rooms);
  assert.deepEqual([level.things[1].x, level.things[1].y, level.things[1].room], [1324, 612, 4]);
  assert.deepEqual(level.things[0], { x: 300, y: 100, room: 2, texture: 4, size: 64 });
  // A switch copied without the room it starts starts that room still.
  assert.ok(moves.pasteRooms(level, moves.copyRooms(level, [1]), 0, 1024).rooms);
  assert.equal(level.rooms[4].walls[k].switch, 2);
});

// A door room opens as one, and a switch starts one triggered lift: cut in
// two, `use` or the switch would move one part and leave the other standing.
// So a room drawn against part of such a room's side is refused there, and
// one that meets its whole side opens onto it, the room left whole.
test('a door room or a switched lift is never cut in two: a room along part of its side is refused', () => {
  const makers = {
    door: (level) => { level.rooms[1].door = { speed: 4, wait: 140 }; },
    'switched lift': (level) => { level.lifts.push({ room: 2, low: 0, high: 64, trigger: true }); },
  };
  for (const [name, make] of Object.entries(makers)) {
    const history = new LevelHistory(emptyLevel());
    history.change((l) => edits.addOutline(l, points(rect(0, 0, 256, 256))));
    history.change((l) => edits.addOutline(l, points(rect(256, 64, 320, 192))));
    history.change((l) => { make(l); return {}; });
    const before = structuredClone(history.level);
    const part = history.change((l) => edits.addOutline(l, points(rect(320, 0, 512, 128))));
    assert.match(part.refused ?? '', /^room 2 is .* not cut/, name);
    assert.deepEqual(part.at, { x: 320, y: 128 }, name);
    assert.deepEqual(history.level, before, name);
    const whole = history.change((l) => edits.addOutline(l, points(rect(320, 64, 512, 192))));
    assert.ok(whole.rooms, `${name}: ${whole.refused}`);
    assertPlayable(history.level);
    const moving = history.level.rooms.filter((room, i) => room.door || history.level.lifts.some((l) => l.room === i + 1 && l.trigger));
    assert.equal(moving.length, 1, name);
    assert.deepEqual(outline(moving[0]).map((p) => [p.x, p.y]).sort(), [[256, 192], [256, 64], [320, 192], [320, 64]], name);
    assert.ok(moving[0].walls.some((w) => w.next === whole.rooms[0]), `${name}: the new room opens onto it`);
  }
});
