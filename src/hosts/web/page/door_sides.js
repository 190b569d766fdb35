// Doors the viewer can walk through. The movement tests a step against a
// room's walls in their order and follows the first portal whose line the
// step crosses, so a portal is walkable only when no other wall of its room
// lies on its line: a solid wall there stops the viewer, and a portal into
// another room takes it there. So every door is kept a whole side of the
// rooms on both sides of it: rooms are cut where a door ends inside a side,
// neighbours that share one side of a room are joined, and pieces that no
// door needs apart are joined back.
import {
  cross, cutAlongRay, cutToCorner, doubleArea, hasRoomInside, isConvexRoom, onSegment, rayHit, samePoint, strictlyInside,
} from './geometry.js';
import { renumberRooms } from './room_numbers.js';
import { inLineWithBefore, outlineOf, splitAlong, wallEnd } from './room_walls.js';

const MaxRooms = 255;
// The viewer keeps this far from the line of every solid wall: a part of a
// cut without such a place is a sliver that no one can enter, and that no
// one drew.
export const WallClearance = 16;
const Numbers = ['floor', 'height', 'ceiling', 'floorTexture', 'flags'];

// Walls that may share a line: solid walls, and portals into one room with
// one texture, which become one wall.
function clash(a, b) {
  return (a.next !== 0 || b.next !== 0) && !(a.next === b.next && a.texture === b.texture);
}

// The corners inside a straight side where two walls that clash meet.
export function clashingCorners(room) {
  const n = room.walls.length;
  return room.walls.flatMap((w, k) => (inLineWithBefore(room, k) && clash(room.walls[(k + n - 1) % n], w) ? [k] : []));
}

// In-line portals into one room with one texture become one wall.
function fuseDoors(room) {
  for (let k = room.walls.length - 1; k >= 0 && room.walls.length > 3; --k) {
    const n = room.walls.length;
    const before = room.walls[(k + n - 1) % n];
    const w = room.walls[k % n];
    if (w.next !== 0 && !clash(before, w) && inLineWithBefore(room, k % n)) room.walls.splice(k % n, 1);
  }
}

// How room is cut at its clashing corner i, {parts, rank}: square across
// when that ends at a corner or on a solid wall, so that no other room
// changes (rank 0); else along a diagonal to a far corner, one that clashes
// too when there is one (rank 1, it mends both), the one that leaves the
// parts nearest in size (rank 2). A cut that leaves a sliver (rank 3 more)
// or runs through the start (avoid, when it stands in this room, which would
// then be inside neither part: rank 6 more) is taken only when every other
// cut does so too.
function cutOf(room, i, avoid) {
  const points = outlineOf(room);
  const v = points[i];
  const along = points[(i + 1) % points.length];
  const penalty = (parts, end) => (avoid && onSegment(avoid, v, end) ? 6 : 0) +
    (parts.some((part) => !hasRoomInside(part, solidSides(room, part), WallClearance)) ? 3 : 0);
  const hit = rayHit(points, i, { x: -(along.y - v.y), y: along.x - v.x });
  let best = null;
  const consider = (parts, rank, smaller) => {
    if (!best || rank < best.rank || (rank === best.rank && smaller > best.smaller)) best = { parts, rank, smaller };
  };
  if (hit && (hit.corner !== undefined || room.walls[hit.edge].next === 0)) {
    const parts = cutAlongRay(points, i, hit);
    consider(parts, penalty(parts, hit.point), Infinity);
    if (best.rank === 0) return best;
  }
  const clashing = new Set(clashingCorners(room));
  points.forEach((c, j) => {
    if (cross(v, along, c) === 0) return;
    const parts = cutToCorner(points, i, j);
    consider(parts, (clashing.has(j) ? 1 : 2) + penalty(parts, c), Math.min(...parts.map(doubleArea)));
  });
  return best;
}

// Which sides of a part of room are solid: those along a solid wall of it.
function solidSides(room, part) {
  return part.map((p, k) => {
    const q = part[(k + 1) % part.length];
    return room.walls.some((w, j) => w.next === 0 && onSegment(p, w, wallEnd(room, j)) && onSegment(q, w, wallEnd(room, j)));
  });
}

// Room r cut into the two parts: the second becomes a new room, returned,
// with the numbers and the lift of room r.
function cutRoom(level, r, parts, texture) {
  const room = level.rooms[r - 1];
  const m = level.rooms.length + 1;
  const wallsOf = (part, other) => part.map((p, k) => {
    const q = part[(k + 1) % part.length];
    const old = room.walls.find((w, j) => onSegment(p, w, wallEnd(room, j)) && onSegment(q, w, wallEnd(room, j)));
    return { x: p.x, y: p.y, next: old ? old.next : other, texture: old ? old.texture : texture };
  });
  const { walls, ...numbers } = room;
  level.rooms.push({ ...numbers, walls: wallsOf(parts[1], r) });
  room.walls = wallsOf(parts[0], m);
  const lift = level.lifts.find((l) => l.room === r);
  if (lift) level.lifts.push({ ...lift, room: m });
  if (level.start?.room === r && strictlyInside(level.start, parts[1])) level.start.room = m;
  // The neighbours across the cut-up sides: split where the cut ends, and
  // each wall into the right part.
  level.rooms.forEach((other) => {
    if (!other.walls.some((w) => w.next === r)) return;
    splitAlong(other, parts[0]);
    splitAlong(other, parts[1]);
    other.walls.forEach((w, k) => {
      if (w.next !== r) return;
      const q = wallEnd(other, k);
      const back = level.rooms[m - 1].walls.some((x, j) => samePoint(x, q) && samePoint(wallEnd(level.rooms[m - 1], j), w));
      if (back) w.next = m;
    });
  });
  return m;
}

// The walls of rooms a and b joined across the one door between them; null
// when there is not exactly one.
function joinedWalls(level, a, b) {
  const A = level.rooms[a - 1];
  const B = level.rooms[b - 1];
  const doors = (room, to) => room.walls.flatMap((w, k) => (w.next === to ? [k] : []));
  const [i, more] = doors(A, b);
  const [j, moreB] = doors(B, a);
  if (i === undefined || j === undefined || more !== undefined || moreB !== undefined) return null;
  const rest = (room, k) => room.walls.map((_, d) => room.walls[(k + 1 + d) % room.walls.length]).slice(0, -1);
  return [...rest(A, i), ...rest(B, j)].map((w) => ({ ...w }));
}

// The walls of room o once its doors into b lead into a.
function redirected(room, a, b) {
  const copy = { walls: room.walls.map((w) => ({ ...w, next: w.next === b ? a : w.next })) };
  fuseDoors(copy);
  return copy;
}

// Room b is gone, joined into room a: its number, and those above it, move.
function removeJoined(level, a, b) {
  const renumber = (n) => {
    const t = n === b ? a : n;
    return t > b ? t - 1 : t;
  };
  level.rooms.splice(b - 1, 1);
  renumberRooms(level, renumber);
  if (level.start) level.start.room = renumber(level.start.room);
}

// Joins rooms a and b into one when that is convex; with whole, when the
// joined room and its neighbours then keep every door a whole side.
function join(level, a, b, whole) {
  const walls = joinedWalls(level, a, b);
  if (!walls) return false;
  const joined = { walls };
  fuseDoors(joined);
  if (!isConvexRoom(outlineOf(joined))) return false;
  if (whole && clashingCorners(joined).length) return false;
  const neighbours = level.rooms.flatMap((room, o) => (o + 1 !== a && o + 1 !== b && room.walls.some((w) => w.next === b) ? [room] : []));
  const after = neighbours.map((room) => redirected(room, a, b));
  if (whole && after.some((room, k) => clashingCorners(room).length > clashingCorners(neighbours[k]).length)) return false;
  level.rooms[a - 1].walls = joined.walls;
  neighbours.forEach((room, k) => { room.walls = after[k].walls; });
  removeJoined(level, a, b);
  return true;
}

function alike(level, a, b) {
  const [A, B] = [level.rooms[a - 1], level.rooms[b - 1]];
  const plain = (room) => !room.door && !room.light && !room.sky;
  return Numbers.every((f) => A[f] === B[f]) && plain(A) && plain(B) && !level.lifts.some((l) => l.room === a || l.room === b);
}

// A room that opens or rides as a whole when used or switched: a door room,
// or a lift that a switch starts. Cut in two, each part would be a door or
// a lift of its own, and `use` or the switch would move one of them only.
function movesAsOne(level, r) {
  return Boolean(level.rooms[r - 1].door) || level.lifts.some((l) => l.room === r && l.trigger);
}

function uncutReason(level, r) {
  const what = level.rooms[r - 1].door ? 'a door, which opens' : 'a lift that a switch starts, which rides';
  return `room ${r} is ${what} as a whole and is not cut: a side along it must end at its corners`;
}

// The given rooms (numbers), drawn now or changed, and their neighbours are
// cut and joined until each door is a whole side of both its rooms. The
// parts of a room cut here may be joined again, but a room drawn now is never
// joined with an older one, and a room that moves as one is never cut.
// Returns the numbers of the rooms that the given ones became, or a refusal
// {refused, at} where only cutting such a room would make a door whole.
export function makeDoorsWhole(level, roomNumbers, drawn) {
  const given = new Set(roomNumbers.map((r) => level.rooms[r - 1]));
  const group = new Map(drawn ? [...given].map((room) => [room, 'drawn']) : []);
  const involved = new Set(given);
  for (const room of given) for (const w of room.walls) if (w.next) involved.add(level.rooms[w.next - 1]);
  const numberOf = (room) => level.rooms.indexOf(room) + 1;
  const mayJoin = (a, b, known) => {
    const [ga, gb] = [group.get(level.rooms[a - 1]), group.get(level.rooms[b - 1])];
    return alike(level, a, b) && (known ? ga !== undefined && ga === gb : ga !== 'drawn' && gb !== 'drawn');
  };
  // Joins rooms a and b (a below b), keeping what the sets say of them.
  const joinRooms = (a, b, whole) => {
    const [A, B] = [level.rooms[a - 1], level.rooms[b - 1]];
    if (!join(level, a, b, whole)) return false;
    if (given.has(B)) given.add(A);
    group.set(A, group.get(A) ?? group.get(B) ?? A);
    involved.add(A);
    return true;
  };
  // A side that opens into two rooms: join them if they may be; else cut.
  const joinAcross = (r, k) => {
    const room = level.rooms[r - 1];
    const [x, y] = [room.walls[(k + room.walls.length - 1) % room.walls.length].next, room.walls[k].next];
    if (!x || !y || x === y || !mayJoin(x, y, false)) return false;
    return joinRooms(Math.min(x, y), Math.max(x, y), false);
  };
  // The corners to mend, neighbours first: their cuts may leave a drawn
  // room's side whole.
  const faults = () => {
    const rooms = [...involved].filter((room) => level.rooms.includes(room));
    rooms.sort((p, q) => Number(given.has(p)) - Number(given.has(q)) || numberOf(p) - numberOf(q));
    return rooms.flatMap((room) => clashingCorners(room).map((k) => ({ r: numberOf(room), k })));
  };
  // The cut that changes least of all the corners' cuts.
  const cutOnce = (f) => {
    const startIn = (r) => (level.start?.room === r ? level.start : null);
    const cuts = f.map(({ r, k }) => ({ r, k, ...cutOf(level.rooms[r - 1], k, startIn(r)) }));
    const { r, k, parts } = cuts.find((c) => c.rank === Math.min(...cuts.map((d) => d.rank)));
    const room = level.rooms[r - 1];
    const part = level.rooms[cutRoom(level, r, parts, room.walls[k].texture) - 1];
    if (!group.has(room)) group.set(room, room);
    group.set(part, group.get(room));
    involved.add(part);
    if (given.has(room)) given.add(part);
  };
  // Joining first: a side that opens into two rooms needs no cut once they are one.
  for (let guard = 4 * MaxRooms, f = faults(); f.length && guard > 0; --guard, f = faults()) {
    if (f.some(({ r, k }) => joinAcross(r, k))) continue;
    if (level.rooms.length >= MaxRooms) break;
    const cuttable = f.filter(({ r }) => !movesAsOne(level, r));
    if (!cuttable.length) {
      const { r, k } = f[0];
      const { x, y } = level.rooms[r - 1].walls[k];
      return { refused: uncutReason(level, r), at: { x, y } };
    }
    cutOnce(cuttable);
  }
  const joinOnce = () => level.rooms.some((room, i) => room.walls.some((w) => w.next > i + 1 &&
    mayJoin(i + 1, w.next, true) && joinRooms(i + 1, w.next, true)));
  while (joinOnce());
  return [...given].filter((room) => level.rooms.includes(room)).map(numberOf).sort((p, q) => p - q);
}
