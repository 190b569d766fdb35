// Where a click puts a corner: on a corner of a room near it, else on the
// nearer of the grid point and a whole-number point of a wall near it, else
// (snapping off) on the nearest whole-number point.
import { distanceToSegment, nearestWholePointOn, onSegment } from './geometry.js';
import { MaxCoordinate } from './level_edits.js';

function clamp(v) {
  return Math.max(0, Math.min(MaxCoordinate, v));
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

// p is a map point; reach is how near, in map units, a corner or a wall
// must be to catch it.
export function snapPoint(p, level, { gridStep, snap, reach }) {
  const whole = { x: clamp(Math.round(p.x)), y: clamp(Math.round(p.y)) };
  if (!snap) return whole;
  let corner = null;
  for (const room of level.rooms) {
    for (const w of room.walls) {
      if (distance(p, w) <= reach && (!corner || distance(p, w) < distance(p, corner))) corner = w;
    }
  }
  if (corner) return { x: corner.x, y: corner.y };
  const grid = { x: clamp(Math.round(p.x / gridStep) * gridStep), y: clamp(Math.round(p.y / gridStep) * gridStep) };
  let best = grid;
  for (const room of level.rooms) {
    room.walls.forEach((a, k) => {
      const b = room.walls[(k + 1) % room.walls.length];
      if (distanceToSegment(p, a, b) > reach || onSegment(grid, a, b)) return;
      const onWall = nearestWholePointOn(p, a, b);
      if (distance(p, onWall) < distance(p, best)) best = onWall;
    });
  }
  return best;
}
