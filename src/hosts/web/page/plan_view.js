// The plan on its canvas: the level seen from above, north up, over a grid,
// with the room being drawn, the selection and any refusal. X grows to the
// right and Y downward, as on the screen: the viewer facing up the plan sees
// +X on its right, so the plan is never the mirror of the view. The view is a
// scale (CSS pixels per map unit) and the map point at the canvas's top-left
// corner; it pans and zooms.
import { outlineOf, roomLabelPlace } from './level_edits.js';
import { sideLength } from './geometry.js';

const Colours = {
  background: '#15171a',
  grid: '#262a30',
  gridMajor: '#363b43',
  solid: '#f2f2f2',
  portal: '#ff9f1c',
  selected: '#ffe14d',
  draft: '#4dd2ff',
  start: '#5fe35f',
  camera: '#4db8ff',
  fault: '#ff4d4d',
  label: '#ffffff',
  height: '#c9d6e3',
  length: '#9be7ff',
  door: '#d08a3a',
  switchMark: '#ff3cbe',
  thing: '#5fd97a',
};

export class PlanView {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.scale = 0.5;
    this.left = 0;  // the map point at the canvas's top-left corner
    this.top = 0;
  }

  // The canvas's backing store follows its size on the page.
  resize() {
    const box = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    this.width = box.width;
    this.height = box.height;
    this.canvas.width = Math.round(box.width * ratio);
    this.canvas.height = Math.round(box.height * ratio);
    this.context.setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  // Canvas pixels of a map point, and back.
  toCanvas(p) {
    return { x: (p.x - this.left) * this.scale, y: (p.y - this.top) * this.scale };
  }

  fromCanvas(x, y) {
    return { x: this.left + x / this.scale, y: this.top + y / this.scale };
  }

  // Page coordinates (CSS pixels from the viewport's top-left corner).
  toPage(p) {
    const box = this.canvas.getBoundingClientRect();
    const c = this.toCanvas(p);
    return { x: box.left + c.x, y: box.top + c.y };
  }

  fromPage(x, y) {
    const box = this.canvas.getBoundingClientRect();
    return this.fromCanvas(x - box.left, y - box.top);
  }

  // Shows the box {x0, y0, x1, y1} whole, centred, with a margin round it.
  fit(box) {
    const margin = 24;
    const w = Math.max(box.x1 - box.x0, 64);
    const h = Math.max(box.y1 - box.y0, 64);
    this.scale = Math.min((this.width - 2 * margin) / w, (this.height - 2 * margin) / h);
    this.left = (box.x0 + box.x1) / 2 - this.width / 2 / this.scale;
    this.top = (box.y0 + box.y1) / 2 - this.height / 2 / this.scale;
  }

  // Zooms by factor round the canvas point (x, y), which stays where it is.
  zoomAt(factor, x, y) {
    const fixed = this.fromCanvas(x, y);
    this.scale = Math.max(0.01, Math.min(64, this.scale * factor));
    this.left = fixed.x - x / this.scale;
    this.top = fixed.y - y / this.scale;
  }

  panBy(dx, dy) {
    this.left -= dx / this.scale;
    this.top -= dy / this.scale;
  }

  // scene: {level, gridStep, selection ({thing: n} among the rest), faults: {rooms (a Set), start},
  // draft, cursor, refusal}: what the checker's lines name is marked.
  draw(scene) {
    const g = this.context;
    g.fillStyle = Colours.background;
    g.fillRect(0, 0, this.width, this.height);
    this.drawGrid(scene.gridStep);
    const floors = scene.level.rooms.map((r) => r.floor);
    const low = Math.min(...floors);
    const high = Math.max(...floors);
    scene.level.rooms.forEach((room, i) => this.drawRoom(room, i + 1, scene, (room.floor - low) / (high - low || 1)));
    scene.level.rooms.forEach((room, i) => this.drawWalls(room, i + 1, scene));
    scene.level.rooms.forEach((room) => this.drawDoorAndSwitches(room));
    (scene.level.things ?? []).forEach((thing, n) => this.drawThing(thing, scene.selection?.thing === n));
    scene.level.rooms.forEach((room, i) => this.drawLabel(room, i + 1, scene.level));
    if (scene.level.start) this.drawStart(scene.level.start, scene.selection?.start ? Colours.selected : Colours.start);
    if (scene.camera) this.drawCamera(scene.camera);
    if (scene.level.start && scene.faults.start) this.drawRefusal(scene.level.start);
    this.drawDraft(scene.draft, scene.cursor);
    if (scene.refusal?.at) this.drawRefusal(scene.refusal.at);
    this.drawCompass();
  }

  // North, up the plan: where the viewer faces at angle 0.
  drawCompass() {
    const g = this.context;
    const x = this.width - 22;
    g.fillStyle = Colours.label;
    g.font = 'bold 12px sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'top';
    g.fillText('N', x, 26);
    g.beginPath();
    g.moveTo(x, 6);
    g.lineTo(x - 6, 20);
    g.lineTo(x + 6, 20);
    g.closePath();
    g.fill();
  }

  drawGrid(step) {
    const g = this.context;
    let spacing = step;
    while (spacing * this.scale < 8) spacing *= 2;
    const corner = this.fromCanvas(this.width, this.height);
    const x0 = Math.floor(this.left / spacing) * spacing;
    const y0 = Math.floor(this.top / spacing) * spacing;
    g.lineWidth = 1;
    for (let x = x0; x <= corner.x; x += spacing) {
      g.strokeStyle = x % (spacing * 8) === 0 ? Colours.gridMajor : Colours.grid;
      const cx = Math.round(this.toCanvas({ x, y: 0 }).x) + 0.5;
      g.beginPath();
      g.moveTo(cx, 0);
      g.lineTo(cx, this.height);
      g.stroke();
    }
    for (let y = y0; y <= corner.y; y += spacing) {
      g.strokeStyle = y % (spacing * 8) === 0 ? Colours.gridMajor : Colours.grid;
      const cy = Math.round(this.toCanvas({ x: 0, y }).y) + 0.5;
      g.beginPath();
      g.moveTo(0, cy);
      g.lineTo(this.width, cy);
      g.stroke();
    }
  }

  tracePath(points) {
    const g = this.context;
    g.beginPath();
    points.forEach((p, i) => {
      const c = this.toCanvas(p);
      if (i === 0) g.moveTo(c.x, c.y);
      else g.lineTo(c.x, c.y);
    });
  }

  // Rooms shaded by floor height, the lowest darkest, and by their light;
  // a sky room in the sky's colour.
  drawRoom(room, number, scene, height) {
    const g = this.context;
    this.tracePath(outlineOf(room));
    g.closePath();
    const light = Math.max(-254, Math.min(254, room.light || 0)) / 254;
    // The light weighs as much as the floor's height, so that a dark room
    // up a lift still looks darker than a bright hall below it.
    const lightness = Math.max(6, Math.min(70, 22 + 16 * height + 60 * light));
    g.fillStyle = room.sky ? `hsl(204, 62%, ${38 + 10 * height}%)` : `hsl(212, 22%, ${lightness}%)`;
    g.fill();
    const selected = scene.selection?.rooms?.includes(number);
    if (selected) {
      g.fillStyle = 'rgba(255, 225, 77, 0.22)';
      g.fill();
    }
    if (scene.faults.rooms.has(number)) {
      g.strokeStyle = Colours.fault;
      g.lineWidth = 6;
      g.stroke();
    }
  }

  drawWalls(room, number, scene) {
    const g = this.context;
    const n = room.walls.length;
    room.walls.forEach((w, k) => {
      const a = this.toCanvas(w);
      const b = this.toCanvas(room.walls[(k + 1) % n]);
      const selected = scene.selection?.room === number && scene.selection.wall === k;
      // A portal pair is drawn once, so that its dashes show.
      if (w.next && w.next < number && !selected) return;
      g.beginPath();
      g.moveTo(a.x, a.y);
      g.lineTo(b.x, b.y);
      g.setLineDash(w.next && !selected ? [6, 4] : []);
      g.strokeStyle = selected ? Colours.selected : w.next ? Colours.portal : Colours.solid;
      g.lineWidth = selected ? 4 : 2;
      g.stroke();
      g.setLineDash([]);
    });
    g.fillStyle = Colours.solid;
    for (const w of room.walls) {
      const c = this.toCanvas(w);
      g.fillRect(c.x - 2, c.y - 2, 4, 4);
    }
  }

  // A door as a bar across its room, from the middle of its first solid
  // wall to the middle of its last (which face each other in a door between
  // two portals); a switch as a mark along the middle of its wall.
  drawDoorAndSwitches(room) {
    const g = this.context;
    const middle = (k) => {
      const a = this.toCanvas(room.walls[k]);
      const b = this.toCanvas(room.walls[(k + 1) % room.walls.length]);
      return { a, b, m: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 } };
    };
    const solid = room.walls.flatMap((w, k) => (w.next === 0 ? [k] : []));
    g.lineCap = 'round';
    if (room.door && solid.length >= 2) {
      const [p, q] = [middle(solid[0]).m, middle(solid[solid.length - 1]).m];
      g.strokeStyle = Colours.door;
      g.lineWidth = 6;
      g.beginPath();
      g.moveTo(p.x, p.y);
      g.lineTo(q.x, q.y);
      g.stroke();
    }
    room.walls.forEach((w, k) => {
      if (!w.switch) return;
      const { a, b, m } = middle(k);
      const length = Math.max(Math.hypot(b.x - a.x, b.y - a.y), 1);
      const [ux, uy] = [(b.x - a.x) / length * 8, (b.y - a.y) / length * 8];
      g.strokeStyle = Colours.switchMark;
      g.lineWidth = 7;
      g.beginPath();
      g.moveTo(m.x - ux, m.y - uy);
      g.lineTo(m.x + ux, m.y + uy);
      g.stroke();
    });
    g.lineCap = 'butt';
  }

  // A thing as a dot with its texture number.
  drawThing(thing, selected) {
    const g = this.context;
    const c = this.toCanvas(thing);
    g.fillStyle = selected ? Colours.selected : Colours.thing;
    g.beginPath();
    g.arc(c.x, c.y, selected ? 6 : 5, 0, Math.PI * 2);
    g.fill();
    g.font = 'bold 11px sans-serif';
    g.textAlign = 'left';
    g.textBaseline = 'middle';
    g.fillText(String(thing.texture), c.x + 8, c.y - 3);
  }

  // The room's number, its lift, and where the room is large enough on the
  // plan, its floor and ceiling heights.
  drawLabel(room, number, level) {
    if (room.walls.length < 3) return;
    const g = this.context;
    const c = this.toCanvas(roomLabelPlace(room));
    g.fillStyle = Colours.label;
    g.font = 'bold 13px sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillText(String(number), c.x, c.y);
    const xs = room.walls.map((w) => w.x);
    const ys = room.walls.map((w) => w.y);
    const roomy = (Math.max(...xs) - Math.min(...xs)) * this.scale >= 64 && (Math.max(...ys) - Math.min(...ys)) * this.scale >= 44;
    const lift = level.lifts.find((l) => l.room === number);
    g.font = '11px sans-serif';
    g.fillStyle = Colours.height;
    const light = room.light ? `, light ${room.light}` : '';
    if (roomy) g.fillText(`${room.floor} to ${room.floor + room.height}${light}`, c.x, c.y + 14);
    const mover = lift ? `lift ${lift.low}..${lift.high}${lift.trigger ? ' by switch' : ''}` : room.door ? 'door' : '';
    if (mover) g.fillText(mover, c.x, c.y + (roomy ? 27 : 14));
  }

  // The viewer as an arrow pointing where it faces: angle 0 is north (up),
  // 64 west, 128 south, 192 east; the viewer walks along (-sin, -cos).
  drawStart(start, colour) {
    const g = this.context;
    const c = this.toCanvas(start);
    const turn = (start.angle * Math.PI * 2) / 256;
    const dx = -Math.sin(turn);
    const dy = -Math.cos(turn);
    const size = 14;
    g.beginPath();
    g.moveTo(c.x + dx * size, c.y + dy * size);
    g.lineTo(c.x - dx * size * 0.6 - dy * size * 0.6, c.y - dy * size * 0.6 + dx * size * 0.6);
    g.lineTo(c.x - dx * size * 0.2, c.y - dy * size * 0.2);
    g.lineTo(c.x - dx * size * 0.6 + dy * size * 0.6, c.y - dy * size * 0.6 - dx * size * 0.6);
    g.closePath();
    g.fillStyle = colour;
    g.fill();
  }

  // The view's camera: its arrow in a ring.
  drawCamera(camera) {
    const g = this.context;
    const c = this.toCanvas(camera);
    this.drawStart(camera, Colours.camera);
    g.strokeStyle = Colours.camera;
    g.lineWidth = 2;
    g.beginPath();
    g.arc(c.x, c.y, 17, 0, Math.PI * 2);
    g.stroke();
  }

  drawDraft(draft, cursor) {
    const g = this.context;
    if (draft.length) {
      this.tracePath(cursor ? [...draft, cursor] : draft);
      g.strokeStyle = Colours.draft;
      g.lineWidth = 2;
      g.stroke();
      g.fillStyle = Colours.draft;
      draft.forEach((p, i) => {
        const c = this.toCanvas(p);
        const r = i === 0 ? 5 : 3;
        g.fillRect(c.x - r, c.y - r, 2 * r, 2 * r);
      });
      const corners = cursor ? [...draft, cursor] : draft;
      for (let i = 0; i + 1 < corners.length; ++i) this.drawLength(corners[i], corners[i + 1]);
    }
    if (cursor) {
      const c = this.toCanvas(cursor);
      g.strokeStyle = Colours.draft;
      g.lineWidth = 1;
      g.beginPath();
      g.moveTo(c.x - 7, c.y);
      g.lineTo(c.x + 7, c.y);
      g.moveTo(c.x, c.y - 7);
      g.lineTo(c.x, c.y + 7);
      g.stroke();
    }
  }

  // A side's length beside its middle.
  drawLength(a, b) {
    if (a.x === b.x && a.y === b.y) return;
    const g = this.context;
    const [ca, cb] = [this.toCanvas(a), this.toCanvas(b)];
    const length = Math.hypot(cb.x - ca.x, cb.y - ca.y);
    // Off the side, on its left as drawn.
    const off = { x: (cb.y - ca.y) / length * 12, y: -(cb.x - ca.x) / length * 12 };
    g.font = '11px sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillStyle = Colours.length;
    g.fillText(sideLength(a, b), (ca.x + cb.x) / 2 + off.x, (ca.y + cb.y) / 2 + off.y);
  }

  // A red ring round a place that is wrong.
  drawRefusal(at) {
    const g = this.context;
    const c = this.toCanvas(at);
    g.strokeStyle = Colours.fault;
    g.lineWidth = 3;
    g.beginPath();
    g.arc(c.x, c.y, 12, 0, Math.PI * 2);
    g.stroke();
  }
}
