// A room's walls as the editor keeps them: each wall runs from its corner
// {x, y} to the next wall's, with the room it opens into (next, 0 for a
// solid wall) and its texture.
import { cross, insideSegment, samePoint } from './geometry.js';

export function outlineOf(room) {
  return room.walls.map((w) => ({ x: w.x, y: w.y }));
}

export function wallEnd(room, k) {
  return room.walls[(k + 1) % room.walls.length];
}

// Splits the room's walls at each corner of the other outline that lies on a
// wall with a side of the other outline running along that wall from it.
export function splitAlong(room, other) {
  const n = other.length;
  const walls = [];
  room.walls.forEach((w, k) => {
    walls.push(w);
    const next = wallEnd(room, k);
    const cuts = other.filter((c, i) => insideSegment(c, w, next) &&
      (cross(w, next, other[(i + 1) % n]) === 0 || cross(w, next, other[(i + n - 1) % n]) === 0));
    cuts.sort((a, b) => Math.hypot(a.x - w.x, a.y - w.y) - Math.hypot(b.x - w.x, b.y - w.y));
    for (const c of cuts) {
      if (!samePoint(walls[walls.length - 1], c)) walls.push({ x: c.x, y: c.y, next: w.next, texture: w.texture });
    }
  });
  room.walls = walls;
}

// Wall k and the wall before it lie on one line.
export function inLineWithBefore(room, k) {
  const n = room.walls.length;
  return cross(room.walls[(k + n - 1) % n], room.walls[k], room.walls[(k + 1) % n]) === 0;
}
