// Rooms moved, copied and pasted. A moved room keeps its doors into the
// rooms that move with it; its doors into rooms left behind are walled up,
// and wherever one of its sides then lies along another room's side the two
// become a portal pair again, as for a room drawn there.
import { counterClockwise } from './geometry.js';
import { joinSides, made, makeSolid, MaxCoordinate, MaxRooms, overlaps } from './level_edits.js';
import { inLineWithBefore, outlineOf } from './room_walls.js';

function refusal(reason, at) {
  return { refused: reason, at };
}

function outOfRange(p) {
  return p.x < 0 || p.y < 0 || p.x > MaxCoordinate || p.y > MaxCoordinate;
}

// Corners that a walled-up door left in the middle of a straight solid
// wall go, where the walls on both sides of them are alike.
function mergeInLine(room) {
  for (let k = room.walls.length - 1; k >= 0 && room.walls.length > 3; --k) {
    const n = room.walls.length;
    const i = k % n;
    const before = room.walls[(i + n - 1) % n];
    const w = room.walls[i];
    if (inLineWithBefore(room, i) && before.next === 0 && w.next === 0 && before.texture === w.texture && !w.switch) room.walls.splice(i, 1);
  }
}

// The rooms (numbers) that overlap no other room once placed, or the refusal.
function placedApart(level, list, apart) {
  for (const r of list) {
    const [hit] = overlaps(level, counterClockwise(outlineOf(level.rooms[r - 1])), apart);
    if (hit) return refusal(`room ${r} would overlap room ${hit.room} here`, hit.at);
  }
  return null;
}

// The box round the rooms' corners: {x0, y0, x1, y1}.
export function roomsBox(rooms) {
  const points = rooms.flatMap(outlineOf);
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  return { x0: Math.min(...xs), y0: Math.min(...ys), x1: Math.max(...xs), y1: Math.max(...ys) };
}

// Moves the rooms (numbers) by (dx, dy), the start and the things with them
// when they stand in one. Returns {rooms}, the numbers they then have.
export function moveRooms(level, list, dx, dy) {
  const moving = new Set(list);
  for (const r of list) {
    const out = level.rooms[r - 1].walls.map((w) => ({ x: w.x + dx, y: w.y + dy })).find(outOfRange);
    if (out) return refusal(`corners lie between 0 and ${MaxCoordinate}`, out);
  }
  const left = new Set();
  for (const r of list) {
    level.rooms[r - 1].walls.forEach((w, k) => {
      if (w.next === 0 || moving.has(w.next)) return;
      left.add(w.next);
      makeSolid(level, r, k);
    });
  }
  for (const r of list) for (const w of level.rooms[r - 1].walls) Object.assign(w, { x: w.x + dx, y: w.y + dy });
  if (level.start && moving.has(level.start.room)) Object.assign(level.start, { x: level.start.x + dx, y: level.start.y + dy });
  for (const t of level.things ?? []) if (moving.has(t.room)) Object.assign(t, { x: t.x + dx, y: t.y + dy });
  const overlap = placedApart(level, list, moving);
  if (overlap) return overlap;
  for (const o of left) mergeInLine(level.rooms[o - 1]);
  for (const r of list) mergeInLine(level.rooms[r - 1]);
  return made(joinSides(level, list));
}

// What copying the rooms (numbers) keeps: their numbers, walls, lifts and
// things, the doors between them named by their place in the copy (from 1).
// A switch that starts one of them starts its copy (switchInCopy, its place);
// one that starts another room starts that room still.
export function copyRooms(level, list) {
  const place = new Map(list.map((r, i) => [r, i + 1]));
  const rooms = list.map((r) => {
    const { walls, ...numbers } = level.rooms[r - 1];
    return { ...numbers, walls: walls.map(({ switch: target, ...w }) => ({
      ...w,
      next: place.get(w.next) ?? 0,
      ...(target && place.has(target) ? { switchInCopy: place.get(target) } : target ? { switch: target } : {}),
    })) };
  });
  const lifts = level.lifts.filter((l) => place.has(l.room)).map((l) => ({ ...l, room: place.get(l.room) }));
  const things = (level.things ?? []).filter((t) => place.has(t.room)).map((t) => ({ ...t, room: place.get(t.room) }));
  return structuredClone({ rooms, lifts, things, box: roomsBox(rooms) });
}

// The copied rooms added to the level, moved by (dx, dy). Returns {rooms}.
export function pasteRooms(level, copied, dx, dy) {
  if (level.rooms.length + copied.rooms.length > MaxRooms) {
    return refusal(`a level has at most ${MaxRooms} rooms`, { x: copied.box.x0 + dx, y: copied.box.y0 + dy });
  }
  const first = level.rooms.length + 1;
  const added = copied.rooms.map((room) => ({
    ...room,
    walls: room.walls.map(({ switchInCopy, ...w }) => ({
      ...w, x: w.x + dx, y: w.y + dy, next: w.next ? first + w.next - 1 : 0, ...(switchInCopy ? { switch: first + switchInCopy - 1 } : {}),
    })),
  }));
  const out = added.flatMap((room) => room.walls).find(outOfRange);
  if (out) return refusal(`corners lie between 0 and ${MaxCoordinate}`, out);
  level.rooms.push(...added);
  const list = added.map((_, i) => first + i);
  const overlap = placedApart(level, list, new Set(list));
  if (overlap) return overlap;
  for (const lift of copied.lifts) level.lifts.push({ ...lift, room: first + lift.room - 1 });
  for (const t of copied.things ?? []) level.things.push({ ...t, x: t.x + dx, y: t.y + dy, room: first + t.room - 1 });
  return made(joinSides(level, list));
}
