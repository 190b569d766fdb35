// The editor's changes to a level (level_text.js's shape): rooms drawn from
// an outline, portal pairs where sides lie along each other, corners moved
// and removed, rooms deleted. Each change works on the level it is given,
// a copy that level_history.js keeps only when the change returns no
// refusal, {refused: reason, at: point}.
import {
  centroid, convexParts, counterClockwise, cross, cutAlongRay, insideSegment, isConvexRoom, onSegment, overlapPoint,
  samePoint, selfCrossing, strictlyInside, withoutRepeats,
} from './geometry.js';

export const MaxCoordinate = 16383;
export const MaxRooms = 255;

export const NewRoom = { floor: 0, height: 128, ceiling: 1, floorTexture: 2, flags: 0 };
export const NewWallTexture = 1;

export function outlineOf(room) {
  return room.walls.map((w) => ({ x: w.x, y: w.y }));
}

function refusal(reason, at) {
  return { refused: reason, at };
}

// The room numbers (from 1) whose insides the convex outline overlaps, with
// a place inside each overlap.
function overlaps(level, outline, except = new Set()) {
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
  const made = parts.map((_, i) => first + i);
  const cuts = joinSides(level, made);
  // With the parts that the drawn rooms were cut into.
  for (const [part, of] of cuts) if (made.includes(of)) made.push(part);
  return { rooms: made };
}

// The same outline beginning at its south-west-most corner, so that a
// room's first wall does not depend on where the clicks began.
function startingLowest(points) {
  let best = 0;
  points.forEach((p, i) => {
    const b = points[best];
    if (p.y < b.y || (p.y === b.y && p.x < b.x)) best = i;
  });
  return [...points.slice(best), ...points.slice(0, best)];
}

// Splits the room's walls at each corner of the other outline that lies on a
// wall with a side of the other outline running along that wall from it.
function splitAlong(room, other) {
  const n = other.length;
  const walls = [];
  room.walls.forEach((w, k) => {
    walls.push(w);
    const next = room.walls[(k + 1) % room.walls.length];
    const cuts = other.filter((c, i) => insideSegment(c, w, next) &&
      (cross(w, next, other[(i + 1) % n]) === 0 || cross(w, next, other[(i + n - 1) % n]) === 0));
    cuts.sort((a, b) => Math.hypot(a.x - w.x, a.y - w.y) - Math.hypot(b.x - w.x, b.y - w.y));
    for (const c of cuts) {
      if (!samePoint(walls[walls.length - 1], c)) walls.push({ x: c.x, y: c.y, next: w.next, texture: w.texture });
    }
  });
  room.walls = walls;
}

function wallEnd(room, k) {
  return room.walls[(k + 1) % room.walls.length];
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
// Returns the cuts made for walkable doors, as makePortalsWalkable does.
export function joinSides(level, roomNumbers) {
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
  return makePortalsWalkable(level, roomNumbers);
}

// The movement tests a step against each solid wall's whole line, so a
// portal on a straight side that also has a solid wall cannot be walked
// through. The given rooms and their neighbours are cut across such a side
// where a portal meets a solid wall, square to the side, when the cut ends
// on a whole-number point: then each portal is a whole side of its room.
// Returns the cuts as [new room, the room it was cut from, at first] pairs.
function makePortalsWalkable(level, roomNumbers) {
  const involved = new Set(roomNumbers);
  for (const r of roomNumbers) for (const w of level.rooms[r - 1].walls) if (w.next) involved.add(w.next);
  const cuts = [];
  const origin = (r) => cuts.find(([m]) => m === r)?.[1] ?? r;
  while (level.rooms.length < MaxRooms) {
    const made = [...involved].some((r) => mixedCorners(level.rooms[r - 1]).some((i) => {
      const m = cutRoom(level, r, i);
      if (m) {
        involved.add(m);
        cuts.push([m, origin(r)]);
      }
      return m;
    }));
    if (!made) break;
  }
  return cuts;
}

// The corners inside a straight side where a portal and a solid wall meet.
function mixedCorners(room) {
  const n = room.walls.length;
  const corners = [];
  room.walls.forEach((w, i) => {
    const before = room.walls[(i + n - 1) % n];
    const after = room.walls[(i + 1) % n];
    if (cross(before, w, after) === 0 && (before.next === 0) !== (w.next === 0)) corners.push(i);
  });
  return corners;
}

// Cuts room r from its corner i square across to the far side: the part
// after the cut becomes a new room, returned, with the numbers and the lift
// of room r; 0 when the cut would not end on a whole-number point.
function cutRoom(level, r, i) {
  const room = level.rooms[r - 1];
  const points = outlineOf(room);
  const v = points[i];
  const along = points[(i + 1) % points.length];
  const parts = cutAlongRay(points, i, { x: -(along.y - v.y), y: along.x - v.x });
  if (!parts) return 0;
  const m = level.rooms.length + 1;
  const wallsOf = (part, other) => part.map((p, k) => {
    const q = part[(k + 1) % part.length];
    const old = room.walls.find((w, j) => onSegment(p, w, wallEnd(room, j)) && onSegment(q, w, wallEnd(room, j)));
    return { x: p.x, y: p.y, next: old ? old.next : other, texture: (old || room.walls[i]).texture };
  });
  const { walls, ...numbers } = room;
  level.rooms.push({ ...numbers, walls: wallsOf(parts[1], r) });
  room.walls = wallsOf(parts[0], m);
  const lift = level.lifts.find((l) => l.room === r);
  if (lift) level.lifts.push({ ...lift, room: m });
  if (level.start?.room === r && strictlyInside(level.start, parts[1])) level.start.room = m;
  // The neighbours across the cut-up sides: split where the cut ends, and
  // each wall into the right part.
  level.rooms.forEach((other, o) => {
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
  level.rooms[twin.room - 1].walls[twin.wall].next = r;
  makePortalsWalkable(level, [r, twin.room]);
  return {};
}

// Room numbers above r move down by one wherever they are named.
export function deleteRoom(level, r) {
  const renumber = (n) => (n === r ? 0 : n > r ? n - 1 : n);
  level.rooms.splice(r - 1, 1);
  for (const room of level.rooms) for (const w of room.walls) w.next = renumber(w.next);
  level.lifts = level.lifts.filter((l) => l.room !== r).map((l) => ({ ...l, room: renumber(l.room) }));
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
  joinSides(level, moved);
  return {};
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
