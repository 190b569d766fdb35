// Where a click puts a corner. With snapping on: a grid point aimed at
// right on; else a corner of a room near it; else a point of a wall near it,
// on a grid line where one crosses the wall at a whole-number point; else
// the nearest grid point. With snapping off, the nearest whole-number point.
import { distanceToSegment, nearestWholePointOn, onSegment } from './geometry.js';
import { MaxCoordinate } from './level_edits.js';

function clamp(v) {
  return Math.max(0, Math.min(MaxCoordinate, v));
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

function nearest(p, points) {
  return points.reduce((best, q) => (!best || distance(p, q) < distance(p, best) ? q : best), null);
}

// The nearest whole-number point within reach where a grid line next to p
// crosses the wall, or else the wall's whole-number point nearest to p.
function wallPoint(p, a, b, step, reach) {
  const gx = Math.round(p.x / step) * step;
  const gy = Math.round(p.y / step) * step;
  const crossings = [];
  if (a.x !== b.x) crossings.push({ x: gx, y: a.y + ((gx - a.x) * (b.y - a.y)) / (b.x - a.x) });
  if (a.y !== b.y) crossings.push({ x: a.x + ((gy - a.y) * (b.x - a.x)) / (b.y - a.y), y: gy });
  const onGrid = crossings.filter((c) => Number.isInteger(c.x) && Number.isInteger(c.y) && onSegment(c, a, b) &&
    distance(p, c) <= reach);
  return nearest(p, onGrid) ?? nearestWholePointOn(p, a, b);
}

// p is a map point; reach is how near, in map units, a corner or a wall
// must be to catch it, and exact how near a grid point to be aimed at.
export function snapPoint(p, level, { gridStep, snap, reach, exact }) {
  const whole = { x: clamp(Math.round(p.x)), y: clamp(Math.round(p.y)) };
  if (!snap) return whole;
  const grid = { x: clamp(Math.round(p.x / gridStep) * gridStep), y: clamp(Math.round(p.y / gridStep) * gridStep) };
  if (distance(p, grid) <= exact) return grid;
  const corners = level.rooms.flatMap((room) => room.walls).filter((w) => distance(p, w) <= reach);
  const corner = nearest(p, corners);
  if (corner) return { x: corner.x, y: corner.y };
  const onWalls = level.rooms.flatMap((room) => room.walls.map((a, k) => [a, room.walls[(k + 1) % room.walls.length]]))
    .filter(([a, b]) => distanceToSegment(p, a, b) <= reach)
    .map(([a, b]) => wallPoint(p, a, b, gridStep, reach))
    .filter((q) => distance(p, q) <= reach);
  return nearest(p, onWalls) ?? grid;
}
