// The plan's geometry on whole-number points {x, y} (X to the east, Y to the
// south; "counter-clockwise" is the arithmetic's, X to the right and Y up,
// which is clockwise as the plan draws it): outlines, their turns, crossings and overlaps, and the split of a
// concave outline into convex rooms. Every product of coordinates up to
// 16383 stays far inside a double's exact integers.

export function cross(o, a, b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

function dot(o, a, b) {
  return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}

export function samePoint(a, b) {
  return a.x === b.x && a.y === b.y;
}

// Twice the outline's area: positive when it runs counter-clockwise.
export function doubleArea(points) {
  let sum = 0;
  for (let i = 0; i < points.length; ++i) {
    const a = points[i];
    const b = points[(i + 1) % points.length];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum;
}

export function counterClockwise(points) {
  return doubleArea(points) < 0 ? [...points].reverse() : [...points];
}

// The corners without repeats: a corner clicked twice in a row counts once,
// and so does a last corner on the first.
export function withoutRepeats(points) {
  const kept = [];
  for (const p of points) if (!kept.length || !samePoint(kept[kept.length - 1], p)) kept.push(p);
  while (kept.length > 1 && samePoint(kept[0], kept[kept.length - 1])) kept.pop();
  return kept;
}

// p on the segment from a to b, its ends included.
export function onSegment(p, a, b) {
  return cross(a, b, p) === 0 && dot(p, a, b) <= 0;
}

// p on the segment from a to b, strictly between its ends.
export function insideSegment(p, a, b) {
  return cross(a, b, p) === 0 && dot(p, a, b) < 0;
}

function segmentsMeet(a, b, c, d) {
  const d1 = cross(c, d, a);
  const d2 = cross(c, d, b);
  const d3 = cross(a, b, c);
  const d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return onSegment(a, c, d) || onSegment(b, c, d) || onSegment(c, a, b) || onSegment(d, a, b);
}

// Where two segments that meet do so, for showing: the crossing, or a shared
// point of touching ones.
function meetingPoint(a, b, c, d) {
  const den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  if (den !== 0) {
    const t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    return { x: a.x + t * (b.x - a.x), y: a.y + t * (b.y - a.y) };
  }
  for (const p of [a, b]) if (onSegment(p, c, d)) return p;
  return onSegment(c, a, b) ? c : d;
}

// Null for an outline that goes round without touching itself, else the
// first place where it does.
export function selfCrossing(points) {
  const n = points.length;
  for (let i = 0; i < n; ++i) {
    const a = points[i];
    const b = points[(i + 1) % n];
    for (let j = i + 1; j < n; ++j) {
      const c = points[j];
      const d = points[(j + 1) % n];
      const neighbours = j === i + 1 || (i === 0 && j === n - 1);
      if (neighbours) {
        // Neighbours share a corner; they may not fold back along each other.
        const shared = j === i + 1 ? b : a;
        const far1 = j === i + 1 ? a : b;
        const far2 = j === i + 1 ? d : c;
        if (cross(shared, far1, far2) === 0 && dot(shared, far1, far2) > 0) return shared;
      } else if (segmentsMeet(a, b, c, d)) {
        return meetingPoint(a, b, c, d);
      }
    }
  }
  return null;
}

// Convex and counter-clockwise, as a room must be: every corner turns left or
// goes straight on, and the outline goes round once.
export function isConvexRoom(points) {
  const n = points.length;
  if (n < 3 || doubleArea(points) <= 0) return false;
  for (let i = 0; i < n; ++i) {
    const prev = points[(i + n - 1) % n];
    const next = points[(i + 1) % n];
    if (samePoint(points[i], next)) return false;
    if (cross(prev, points[i], next) < 0) return false;
    if (cross(prev, points[i], next) === 0 && dot(points[i], prev, next) > 0) return false;
  }
  return selfCrossing(points) === null;
}

function isReflex(points, i) {
  const n = points.length;
  return cross(points[(i + n - 1) % n], points[i], points[(i + 1) % n]) < 0;
}

// The first point of the outline that a ray from corner i meets, if it is a
// whole-number point: {point, edge} for an edge's inside, {point, corner}.
export function rayHit(points, i, direction) {
  const n = points.length;
  const v = points[i];
  let best = null;
  const consider = (t, hit) => {
    if (t > 0 && (!best || t < best.t)) best = { t, ...hit };
  };
  for (let j = 0; j < n; ++j) {
    if (j === i) continue;
    const w = points[j];
    const rel = { x: w.x - v.x, y: w.y - v.y };
    if (rel.x * direction.y - rel.y * direction.x === 0) {
      const along = rel.x * direction.x + rel.y * direction.y;
      if (along > 0) consider(along / (direction.x ** 2 + direction.y ** 2), { corner: j, point: w });
    }
    const k = (j + 1) % n;
    if (j === i || k === i) continue;
    const e = { x: points[k].x - w.x, y: points[k].y - w.y };
    const den = direction.x * e.y - direction.y * e.x;
    if (den === 0) continue;
    const tNum = rel.x * e.y - rel.y * e.x;
    const sNum = rel.x * direction.y - rel.y * direction.x;
    const s = sNum / den;
    if (s <= 0 || s >= 1) continue;
    const xNum = tNum * direction.x;
    const yNum = tNum * direction.y;
    const whole = xNum % den === 0 && yNum % den === 0;
    consider(tNum / den, { edge: j, point: whole ? { x: v.x + xNum / den, y: v.y + yNum / den } : null });
  }
  return best && best.point ? best : null;
}

function splitAt(points, i, hit) {
  const n = points.length;
  const walk = (from, to) => {
    const run = [];
    for (let k = from; ; k = (k + 1) % n) {
      run.push(points[k]);
      if (k === to) return run;
    }
  };
  if (hit.corner !== undefined) return [walk(i, hit.corner), walk(hit.corner, i)];
  return [[...walk(i, hit.edge), hit.point], [hit.point, ...walk((hit.edge + 1) % n, i)]];
}

// The outline cut in two from corner i to what rayHit found.
export function cutAlongRay(points, i, hit) {
  return splitAt(points, i, hit);
}

// The outline cut in two along its diagonal from corner i to corner j.
export function cutToCorner(points, i, j) {
  return splitAt(points, i, { corner: j, point: points[j] });
}

function length2(a, b) {
  return (a.x - b.x) ** 2 + (a.y - b.y) ** 2;
}

// A diagonal from corner i to corner j that runs inside the outline.
function diagonalInside(points, i, j) {
  const n = points.length;
  const a = points[i];
  const b = points[j];
  for (let k = 0; k < n; ++k) {
    const c = points[k];
    const d = points[(k + 1) % n];
    if (k === i || k === j || (k + 1) % n === i || (k + 1) % n === j) {
      // Edges at the diagonal's ends: only a corner on the diagonal is wrong.
      for (const p of [c, d]) if (!samePoint(p, a) && !samePoint(p, b) && onSegment(p, a, b)) return false;
      continue;
    }
    if (segmentsMeet(a, b, c, d)) return false;
  }
  // Leaving corner i into the inside, not the outside, of its angle.
  const prev = points[(i + n - 1) % n];
  const next = points[(i + 1) % n];
  const intoAngle = cross(a, next, b) > 0 || cross(a, b, prev) > 0;
  return isReflex(points, i) ? intoAngle : cross(a, next, b) > 0 && cross(a, b, prev) > 0;
}

function splitOnce(points, i) {
  const n = points.length;
  const v = points[i];
  const prev = points[(i + n - 1) % n];
  const next = points[(i + 1) % n];
  // Carrying on one of the corner's own walls keeps the rooms' sides in line
  // with the outline's, as a person draws them.
  const rays = [
    { x: v.x - prev.x, y: v.y - prev.y },
    { x: v.x - next.x, y: v.y - next.y },
  ].map((d) => rayHit(points, i, d)).filter(Boolean);
  rays.sort((a, b) => length2(v, a.point) - length2(v, b.point));
  if (rays.length) return splitAt(points, i, rays[0]);
  // Else a diagonal to another corner, one that leaves no corner turning right
  // at this end when there is one.
  let best = null;
  for (let j = 0; j < n; ++j) {
    if (j === i || j === (i + 1) % n || j === (i + n - 1) % n || !diagonalInside(points, i, j)) continue;
    const parts = splitAt(points, i, { corner: j, point: points[j] });
    const resolves = parts.every((part) => !isReflex(part, part.indexOf(v)));
    const rank = [resolves ? 0 : 1, length2(v, points[j])];
    if (!best || rank[0] < best.rank[0] || (rank[0] === best.rank[0] && rank[1] < best.rank[1])) best = { rank, parts };
  }
  return best ? best.parts : null;
}

// A corner where the outline turns right, or -1.
function reflexCorner(points) {
  for (let i = 0; i < points.length; ++i) if (isReflex(points, i)) return i;
  return -1;
}

// A simple counter-clockwise outline as convex counter-clockwise outlines
// whose union it is, with whole-number corners; neighbouring parts share
// sides exactly where they meet, once their walls are split at each other's
// corners. Null when no split was found.
export function convexParts(points) {
  const done = [];
  const todo = [points];
  let guard = 4 * points.length + 16;
  while (todo.length) {
    const outline = todo.pop();
    const i = reflexCorner(outline);
    if (i < 0) {
      done.push(outline);
      continue;
    }
    const parts = --guard > 0 ? splitOnce(outline, i) : null;
    if (!parts) return null;
    todo.push(...parts);
  }
  return done.reverse();
}

// For convex outlines a and b: null when their insides are apart (touching
// sides or corners is apart), else a point inside both, for showing where.
export function overlapPoint(a, b) {
  for (const [p, q] of [[a, b], [b, a]]) {
    for (let i = 0; i < p.length; ++i) {
      const s = p[i];
      const e = p[(i + 1) % p.length];
      // q lies wholly outside p's wall s-e, or on its line: apart.
      if (q.every((c) => cross(s, e, c) <= 0)) return null;
    }
  }
  const common = clip(a, b);
  if (!common.length) return null;
  const sum = common.reduce((s, p) => ({ x: s.x + p.x, y: s.y + p.y }), { x: 0, y: 0 });
  return { x: sum.x / common.length, y: sum.y / common.length };
}

// The part of convex a inside convex b (both counter-clockwise).
function clip(a, b) {
  let out = a;
  for (let i = 0; i < b.length && out.length; ++i) out = clipToLeft(out, b[i], b[(i + 1) % b.length]);
  return out;
}

// The part of convex outline points on the left of the line from s to e
// (or on it).
export function clipToLeft(points, s, e) {
  const out = [];
  for (let k = 0; k < points.length; ++k) {
    const p = points[k];
    const q = points[(k + 1) % points.length];
    const sp = cross(s, e, p);
    const sq = cross(s, e, q);
    if (sp >= 0) out.push(p);
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
      const t = sp / (sp - sq);
      out.push({ x: p.x + t * (q.x - p.x), y: p.y + t * (q.y - p.y) });
    }
  }
  return out;
}

// Strictly inside a counter-clockwise convex outline, as the start must be.
export function strictlyInside(p, points) {
  for (let i = 0; i < points.length; ++i) {
    if (cross(points[i], points[(i + 1) % points.length], p) <= 0) return false;
  }
  return points.length >= 3;
}

export function centroid(points) {
  const area = doubleArea(points);
  if (area === 0) {
    const n = points.length || 1;
    return points.reduce((s, p) => ({ x: s.x + p.x / n, y: s.y + p.y / n }), { x: 0, y: 0 });
  }
  let x = 0;
  let y = 0;
  for (let i = 0; i < points.length; ++i) {
    const a = points[i];
    const b = points[(i + 1) % points.length];
    const f = a.x * b.y - b.x * a.y;
    x += (a.x + b.x) * f;
    y += (a.y + b.y) * f;
  }
  return { x: x / (3 * area), y: y / (3 * area) };
}

// Whether a convex counter-clockwise outline holds a place at least
// clearance inside the line of each of its sides that solid[k] says is solid
// (side k runs from corner k to the next).
export function hasRoomInside(points, solid, clearance) {
  let inside = points;
  points.forEach((a, k) => {
    const b = points[(k + 1) % points.length];
    const length = Math.hypot(b.x - a.x, b.y - a.y);
    if (!solid[k] || length === 0 || !inside.length) return;
    const inward = { x: (-(b.y - a.y) / length) * clearance, y: ((b.x - a.x) / length) * clearance };
    inside = clipToLeft(inside, { x: a.x + inward.x, y: a.y + inward.y }, { x: b.x + inward.x, y: b.y + inward.y });
  });
  return inside.length >= 3 && doubleArea(inside) > 0;
}

// A side's length as a person reads it: whole, or to a tenth.
export function sideLength(a, b) {
  const length = Math.hypot(b.x - a.x, b.y - a.y);
  return Number.isInteger(length) ? String(length) : length.toFixed(1);
}

// The distance from p to the segment a-b.
export function distanceToSegment(p, a, b) {
  const l2 = length2(a, b);
  const t = l2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l2));
  return Math.hypot(p.x - (a.x + t * (b.x - a.x)), p.y - (a.y + t * (b.y - a.y)));
}

function gcd(a, b) {
  return b === 0 ? Math.abs(a) : gcd(b, a % b);
}

// The whole-number point of the segment a-b nearest to p.
export function nearestWholePointOn(p, a, b) {
  const g = gcd(Math.abs(b.x - a.x), Math.abs(b.y - a.y));
  if (g === 0) return a;
  const step = { x: (b.x - a.x) / g, y: (b.y - a.y) / g };
  const t = ((p.x - a.x) * step.x + (p.y - a.y) * step.y) / (step.x ** 2 + step.y ** 2);
  const k = Math.max(0, Math.min(g, Math.round(t)));
  return { x: a.x + k * step.x, y: a.y + k * step.y };
}
