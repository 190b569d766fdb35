// The editor's changes to a level (level_text.js's shape): rooms drawn from
// an outline, portal pairs where sides lie along each other, corners moved
// and removed, rooms deleted. Each change works on the level it is given,
// a copy that level_history.js keeps only when the change returns no
// refusal, {refused: reason, at: point}.
import { makeDoorsWhole } from './door_sides.js';
import {
  centroid, convexParts, counterClockwise, cross, isConvexRoom, overlapPoint, samePoint, selfCrossing, strictlyInside,
  withoutRepeats,
} from './geometry.js';
import { renumberRooms } from './room_numbers.js';
import { outlineOf, splitAlong, wallEnd } from './room_walls.js';

export const MaxCoordinate = 16383;
export const MaxRooms = 255;
export const MaxThings = 255;

export const NewRoom = { floor: 0, height: 128, ceiling: 1, floorTexture: 2, flags: 0 };
export const NewWallTexture = 1;

export { outlineOf };

function refusal(reason, at) {
  return { refused: reason, at };
}

// The room numbers (from 1) whose insides the convex outline overlaps, with
// a place inside each overlap.
export function overlaps(level, outline, except = new Set()) {
  const found = [];
  level.rooms.forEach((room, i) => {
    if (except.has(i + 1) || room.walls.length < 3) return;
    const at = overlapPoint(outline, counterClockwise(outlineOf(room)));
    if (at) found.push({ room: i + 1, at });
  });
  return found;
}

// Draws a room of the corners clicked, in any order round the outline: made
// counter-clockwise, split into convex rooms when it is not convex, and
// joined to the rooms along its sides. Returns {rooms: [numbers]} of the
// rooms it became.
export function addOutline(level, corners, numbers = NewRoom, wallTexture = NewWallTexture) {
  const points = withoutRepeats(corners);
  if (points.length < 3) return refusal('a room needs at least 3 corners', points[points.length - 1]);
  if (points.some((p) => p.x < 0 || p.y < 0 || p.x > MaxCoordinate || p.y > MaxCoordinate)) {
    return refusal(`corners lie between 0 and ${MaxCoordinate}`, points[0]);
  }
  if (points.every((p) => cross(points[0], points[1], p) === 0)) return refusal('the corners lie on one line', points[0]);
  const crossing = selfCrossing(points);
  if (crossing) return refusal('the outline crosses itself here', crossing);
  const parts = convexParts(counterClockwise(points));
  if (!parts) return refusal('this outline cannot be split into convex rooms; draw it in parts', points[0]);
  for (const part of parts) {
    const [hit] = overlaps(level, part);
    if (hit) return refusal(`the room would overlap room ${hit.room} here`, hit.at);
  }
  const first = level.rooms.length + 1;
  for (const part of parts) {
    level.rooms.push({ ...numbers, walls: startingLowest(part).map((p) => ({ ...p, next: 0, texture: wallTexture })) });
  }
  return made(joinSides(level, parts.map((_, i) => first + i), true));
}

// A change's result from the rooms that joinSides gave, or its refusal.
export function made(rooms) {
  return rooms.refused ? rooms : { rooms };
}

// The same outline beginning at its north-west-most corner, so that a
// room's first wall does not depend on where the clicks began.
function startingLowest(points) {
  let best = 0;
  points.forEach((p, i) => {
    const b = points[best];
    if (p.y < b.y || (p.y === b.y && p.x < b.x)) best = i;
  });
  return [...points.slice(best), ...points.slice(0, best)];
}

// The wall of another room running back along wall k of room r: {room, wall}.
export function twinOf(level, r, k, free = false) {
  const room = level.rooms[r - 1];
  const p = room.walls[k];
  const q = wallEnd(room, k);
  for (let o = 1; o <= level.rooms.length; ++o) {
    if (o === r) continue;
    const other = level.rooms[o - 1];
    for (let j = 0; j < other.walls.length; ++j) {
      const w = other.walls[j];
      if (!samePoint(w, q) || !samePoint(wallEnd(other, j), p)) continue;
      if (free ? w.next === 0 : w.next === r) return { room: o, wall: j };
    }
  }
  return null;
}

// Where the given rooms' sides lie along other rooms' sides, the walls are
// split at each other's corners and the matching pieces made portal pairs.
// Then every door is made a whole side of its rooms, as makeDoorsWhole
// does; drawn says that the rooms are drawn now. Returns the numbers of the
// rooms that the given ones became, or makeDoorsWhole's refusal.
export function joinSides(level, roomNumbers, drawn = false) {
  for (const r of roomNumbers) {
    level.rooms.forEach((other, i) => {
      if (i + 1 === r) return;
      splitAlong(level.rooms[r - 1], outlineOf(other));
      splitAlong(other, outlineOf(level.rooms[r - 1]));
    });
  }
  for (const r of roomNumbers) {
    level.rooms[r - 1].walls.forEach((w, k) => {
      if (w.next !== 0) return;
      const twin = twinOf(level, r, k, true);
      if (!twin) return;
      w.next = twin.room;
      level.rooms[twin.room - 1].walls[twin.wall].next = r;
    });
  }
  const rooms = makeDoorsWhole(level, roomNumbers, drawn);
  if (rooms.refused) return rooms;
  placeThings(level);
  return rooms;
}

// Each thing in the room that now holds it, where the rooms were cut or
// joined; a thing on no room's inside keeps its room, for the checker to name.
export function placeThings(level) {
  for (const t of level.things ?? []) t.room = roomAt(level, t) || t.room;
}


// Wall k of room r and its twin become solid walls.
export function makeSolid(level, r, k) {
  const w = level.rooms[r - 1].walls[k];
  if (w.next === 0) return;
  const twin = twinOf(level, r, k);
  if (twin) level.rooms[twin.room - 1].walls[twin.wall].next = 0;
  w.next = 0;
}

// Wall k of room r becomes a portal into the room whose wall runs back along it.
export function makePortal(level, r, k) {
  const w = level.rooms[r - 1].walls[k];
  if (w.next !== 0) return {};
  const twin = twinOf(level, r, k, true);
  if (!twin) return refusal('no other room has a wall running back along this one', w);
  w.next = twin.room;
  delete w.switch;
  const back = level.rooms[twin.room - 1].walls[twin.wall];
  back.next = r;
  delete back.switch;
  const rooms = makeDoorsWhole(level, [r, twin.room], false);
  return rooms.refused ? rooms : {};
}

// Room numbers above r move down by one wherever they are named.
export function deleteRoom(level, r) {
  const renumber = (n) => (n === r ? 0 : n > r ? n - 1 : n);
  level.rooms.splice(r - 1, 1);
  renumberRooms(level, renumber);
  if (level.start && level.start.room >= r) {
    level.start.room = level.start.room === r ? roomAt(level, level.start) : level.start.room - 1;
  }
  return {};
}

// Removes wall k's first corner: the wall before it runs on to wall k's end.
export function deleteCorner(level, r, k) {
  const room = level.rooms[r - 1];
  const n = room.walls.length;
  if (n <= 3) return refusal('a room keeps at least 3 walls; delete the room instead', room.walls[k]);
  const before = (k + n - 1) % n;
  makeSolid(level, r, before);
  makeSolid(level, r, k);
  room.walls.splice(k, 1);
  return {};
}

// Moves every corner at from, in all rooms, to to; refused when a room
// would no longer be convex or would overlap another.
export function moveCorner(level, from, to) {
  if (to.x < 0 || to.y < 0 || to.x > MaxCoordinate || to.y > MaxCoordinate) {
    return refusal(`corners lie between 0 and ${MaxCoordinate}`, to);
  }
  const moved = [];
  level.rooms.forEach((room, i) => {
    const corners = room.walls.filter((w) => samePoint(w, from));
    if (!corners.length) return;
    for (const w of corners) Object.assign(w, { x: to.x, y: to.y });
    moved.push(i + 1);
  });
  for (const r of moved) {
    const outline = outlineOf(level.rooms[r - 1]);
    if (!isConvexRoom(outline)) return refusal(`room ${r} would not be convex`, to);
    const [hit] = overlaps(level, outline, new Set([r]));
    if (hit) return refusal(`room ${r} would overlap room ${hit.room} here`, hit.at);
  }
  for (const r of moved) {
    level.rooms[r - 1].walls.forEach((w, k) => {
      if (w.next !== 0 && !twinOf(level, r, k)) makeSolid(level, r, k);
    });
  }
  const rooms = joinSides(level, moved);
  return rooms.refused ? rooms : {};
}

// The number of the room whose inside holds p, or 0.
export function roomAt(level, p) {
  const i = level.rooms.findIndex((room) => strictlyInside(p, outlineOf(room)));
  return i + 1;
}

// Where a room's number is written on the plan.
export function roomLabelPlace(room) {
  return centroid(outlineOf(room));
}
