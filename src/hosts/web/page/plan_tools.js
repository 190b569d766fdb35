// The mouse and the keys on the plan: the room, select, start, thing and
// camera tools, panning and zooming. host gives the level and takes the changes:
// {level(), change(edit), redraw(), select(selection), refuse(refusal),
// hint(text), pointer(text), faults(): {rooms: Set, start},
// placeCamera(camera)}.
import { cross, distanceToSegment, samePoint, sideLength } from './geometry.js';
import { MaxThings, addOutline, deleteCorner, deleteRoom, moveCorner, outlineOf, roomAt } from './level_edits.js';
import { moveRooms } from './room_moves.js';
import { snapPoint } from './snapping.js';

const ReachPixels = 9;  // how near a corner or a wall the pointer must be to take it
const AimPixels = 2;  // a press this near a grid point is aimed at it
const DragPixels = 5;  // a press that moves less is a click

const Hints = {
  room: 'Click the corners of a room; Enter or its first corner closes it, Backspace takes a corner back, Esc drops it.',
  select: 'Click a room, a wall, a thing or the start to see its numbers; drag a corner, a thing or a room to move it ' +
    '(the arrow keys move rooms by the grid step); Ctrl+C and Ctrl+V copy and paste rooms; Delete removes what is selected.',
  start: 'Click inside a room to place the start; drag from there to face that way.',
  thing: 'Click inside a room to stand a thing there, of the texture page chosen in the details; drag a thing with the ' +
    'select tool to move it.',
  camera: 'Click inside a room to place the view\'s camera; drag from there to face that way. Esc gives the view back to the start.',
};
const ViewHint = ' Wheel zooms; the middle button or Space and drag moves the plan.';
// The arrow keys move the rooms selected by the grid step, up the plan north.
const ArrowSteps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };


export class PlanTools {
  constructor(view, host) {
    this.view = view;
    this.host = host;
    this.tool = 'room';
    this.draft = [];
    this.cursor = null;
    this.selection = null;
    this.camera = null;  // {x, y, angle}: where the view looks from, else the start
    this.refusal = null;
    this.gridStep = 32;
    this.thing = { texture: 1, size: 64 };  // what the thing tool places
    this.snap = true;
    this.drag = null;
    this.spaceHeld = false;
    const canvas = view.canvas;
    canvas.addEventListener('mousedown', (event) => this.press(event));
    window.addEventListener('mousemove', (event) => this.move(event));
    window.addEventListener('mouseup', (event) => this.release(event));
    canvas.addEventListener('mouseleave', () => {
      this.cursor = null;
      this.showPointer();
      this.draw();
    });
    canvas.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  useTool(name) {
    this.tool = name;
    this.draft = [];
    for (const button of document.querySelectorAll('[data-tool]')) {
      button.setAttribute('aria-pressed', String(button.dataset.tool === name));
    }
    this.host.hint(Hints[name] + ViewHint);
    this.draw();
  }

  reset() {
    this.draft = [];
    this.drag = null;
    this.selection = null;
  }

  // A selection that the change took away goes.
  levelChanged() {
    const level = this.host.level();
    const s = this.selection;
    const room = s?.room && level.rooms[s.room - 1];
    if (s?.rooms) {
      const rooms = s.rooms.filter((r) => r <= level.rooms.length);
      this.selection = rooms.length ? { rooms } : null;
    } else if (s?.thing !== undefined && !level.things?.[s.thing]) {
      this.selection = null;
    } else if ((s?.start && !level.start) || (s?.room && (!room || !room.walls[s.wall]))) {
      this.selection = null;
    }
  }

  levelBox() {
    const points = this.host.level().rooms.flatMap(outlineOf);
    const start = this.host.level().start;
    if (start) points.push(start);
    if (!points.length) return { x0: 0, y0: 0, x1: 1024, y1: 1024 };
    const xs = points.map((p) => p.x);
    const ys = points.map((p) => p.y);
    return { x0: Math.min(...xs), y0: Math.min(...ys), x1: Math.max(...xs), y1: Math.max(...ys) };
  }

  fit() {
    this.view.fit(this.levelBox());
    this.host.redraw();
  }

  draw() {
    let level = this.host.level();
    if (this.drag?.kind === 'corner' && this.drag.to) {
      level = structuredClone(level);
      for (const room of level.rooms) {
        for (const w of room.walls) if (samePoint(w, this.drag.from)) Object.assign(w, this.drag.to);
      }
    }
    if (this.drag?.kind === 'start') level = { ...level, start: { ...this.drag.start } };
    if (this.drag?.kind === 'thing' && this.drag.to) {
      level = { ...level, things: level.things.map((t, n) => (n === this.drag.thing ? { ...t, ...this.drag.to } : t)) };
    }
    const camera = this.drag?.kind === 'camera' ? this.drag.start : this.camera;
    if (this.drag?.kind === 'rooms' && (this.drag.by.x || this.drag.by.y)) level = this.movedPreview(level, this.drag);
    this.view.draw({
      level,
      gridStep: this.gridStep,
      selection: this.selection,
      faults: this.host.faults(),
      draft: this.draft,
      cursor: this.tool === 'room' ? this.cursor : null,
      refusal: this.refusal,
      camera,
    });
  }

  // The level with the rooms dragged where they would go.
  movedPreview(level, drag) {
    const moved = structuredClone(level);
    const { x, y } = drag.by;
    for (const r of drag.rooms) for (const w of moved.rooms[r - 1].walls) Object.assign(w, { x: w.x + x, y: w.y + y });
    if (moved.start && drag.rooms.includes(moved.start.room)) Object.assign(moved.start, { x: moved.start.x + x, y: moved.start.y + y });
    return moved;
  }

  mapPoint(event) {
    return this.view.fromPage(event.clientX, event.clientY);
  }

  snapped(event) {
    return snapPoint(this.mapPoint(event), this.host.level(),
      { gridStep: this.gridStep, snap: this.snap, reach: ReachPixels / this.view.scale, exact: AimPixels / this.view.scale });
  }

  press(event) {
    this.view.canvas.focus?.();
    if (event.button === 1 || (event.button === 0 && this.spaceHeld)) {
      event.preventDefault();
      this.drag = { kind: 'pan', x: event.clientX, y: event.clientY };
      this.view.canvas.classList.add('panning');
      return;
    }
    if (event.button !== 0) return;
    this.host.refuse(null);
    if (this.tool === 'room') this.addCorner(this.snapped(event));
    else if (this.tool === 'select') this.pressSelect(event);
    else if (this.tool === 'start' || this.tool === 'camera') this.pressStart(event, this.tool);
    else if (this.tool === 'thing') this.placeThing(this.snapped(event));
  }

  move(event) {
    const drag = this.drag;
    if (drag?.kind === 'pan') {
      this.view.panBy(event.clientX - drag.x, event.clientY - drag.y);
      Object.assign(drag, { x: event.clientX, y: event.clientY });
      this.host.redraw();
      return;
    }
    const moved = drag && Math.hypot(event.clientX - drag.pressX, event.clientY - drag.pressY) >= DragPixels;
    if ((drag?.kind === 'corner' || drag?.kind === 'thing') && (moved || drag.to)) drag.to = this.snapped(event);
    if (drag?.kind === 'rooms' && (moved || drag.moved)) {
      const p = this.mapPoint(event);
      const step = this.snap ? this.gridStep : 1;
      drag.by = { x: Math.round((p.x - drag.from.x) / step) * step, y: Math.round((p.y - drag.from.y) / step) * step };
      drag.moved = true;
    }
    if ((drag?.kind === 'start' || drag?.kind === 'camera') && (moved || drag.turned)) {
      const p = this.mapPoint(event);
      const turn = Math.atan2(-(p.x - drag.start.x), -(p.y - drag.start.y));
      // Snapping turns by whole sixteenths of a turn.
      const step = this.snap ? 16 : 1;
      drag.start.angle = ((Math.round((turn * 256) / (2 * Math.PI) / step) * step % 256) + 256) % 256;
      drag.turned = true;
    }
    if (event.target === this.view.canvas) this.cursor = this.snapped(event);
    this.showPointer();
    this.draw();
  }

  // The pointer's map point; while drawing, the length of the side to it;
  // while moving rooms, by how much.
  showPointer() {
    const c = this.cursor;
    if (!c) {
      this.host.pointer('');
      return;
    }
    let text = `x ${c.x}, y ${c.y}`;
    const last = this.draft[this.draft.length - 1];
    if (this.tool === 'room' && last) text += `; side ${sideLength(last, c)}`;
    if (this.drag?.kind === 'rooms' && this.drag.moved) text += `; moved by ${this.drag.by.x}, ${this.drag.by.y}`;
    this.host.pointer(text);
  }

  release(event) {
    const drag = this.drag;
    if (!drag) return;
    this.drag = null;
    this.view.canvas.classList.remove('panning');
    if (drag.kind === 'corner') {
      if (drag.to && !samePoint(drag.to, drag.from)) this.host.change((l) => moveCorner(l, drag.from, drag.to));
      else this.selectAt(drag.pressPoint, drag.shift);
    } else if (drag.kind === 'thing') {
      if (drag.to && !samePoint(drag.to, drag.from)) this.moveThing(drag.thing, drag.to);
      else this.host.select({ thing: drag.thing });
    } else if (drag.kind === 'rooms') {
      if (drag.by.x || drag.by.y) this.moveSelected(drag.rooms, drag.by.x, drag.by.y);
      else this.host.select(drag.picked);
    } else if (drag.kind === 'start') {
      const start = { ...drag.start };
      const result = this.host.change((l) => {
        const room = roomAt(l, start);
        if (!room) return { refused: 'the start must lie inside a room', at: start };
        l.start = { ...start, room };
        return {};
      });
      if (!result.refused) this.host.select({ start: true });
    } else if (drag.kind === 'camera') {
      const camera = { x: drag.start.x, y: drag.start.y, angle: drag.start.angle };
      if (roomAt(this.host.level(), camera)) this.host.placeCamera(camera);
      else this.host.refuse({ refused: 'the camera must stand inside a room', at: camera });
    }
    this.draw();
    event.preventDefault();
  }

  wheel(event) {
    event.preventDefault();
    const box = this.view.canvas.getBoundingClientRect();
    this.view.zoomAt(Math.pow(1.0015, -event.deltaY), event.clientX - box.left, event.clientY - box.top);
    this.host.redraw();
  }

  addCorner(p) {
    const draft = this.draft;
    if (draft.length >= 3 && samePoint(p, draft[0])) {
      this.closeOutline();
      return;
    }
    if (!draft.length || !samePoint(p, draft[draft.length - 1])) draft.push(p);
    this.draw();
  }

  closeOutline() {
    const draft = this.draft;
    const result = this.host.change((l) => addOutline(l, draft));
    if (result.refused) return;
    this.draft = [];
    this.showPointer();  // no side being drawn any more
    this.host.select({ rooms: result.rooms });
  }

  // A thing of the tool's texture and size where the click was, inside a room.
  placeThing(p) {
    const result = this.host.change((l) => {
      const room = roomAt(l, p);
      if (!room) return { refused: 'a thing must stand inside a room', at: p };
      if (l.things.length >= MaxThings) return { refused: `a level has at most ${MaxThings} things`, at: p };
      l.things.push({ x: p.x, y: p.y, room, ...this.thing });
      return {};
    });
    if (!result.refused) this.host.select({ thing: this.host.level().things.length - 1 });
  }

  moveThing(n, p) {
    const result = this.host.change((l) => {
      const room = roomAt(l, p);
      if (!room) return { refused: 'a thing must stand inside a room', at: p };
      Object.assign(l.things[n], { x: p.x, y: p.y, room });
      return {};
    });
    if (!result.refused) this.host.select({ thing: n });
  }

  // The thing whose dot is under the pointer: its number from 0, or -1.
  thingAt(p) {
    const reach = ReachPixels / this.view.scale;
    return this.host.level().things.findIndex((t) => Math.hypot(t.x - p.x, t.y - p.y) <= reach);
  }

  moveSelected(rooms, dx, dy) {
    const result = this.host.change((l) => moveRooms(l, rooms, dx, dy));
    if (!result.refused) this.host.select({ rooms: result.rooms });
  }

  // The corner, the start, the wall or the room under the pointer; a room
  // pressed may be dragged, with the others selected with it.
  pressSelect(event) {
    const p = this.mapPoint(event);
    const reach = ReachPixels / this.view.scale;
    const level = this.host.level();
    const corner = level.rooms.flatMap((r) => r.walls).find((w) => Math.hypot(w.x - p.x, w.y - p.y) <= reach);
    if (corner) {
      this.drag = { kind: 'corner', from: { x: corner.x, y: corner.y }, to: null, pressPoint: p,
        pressX: event.clientX, pressY: event.clientY, shift: event.shiftKey };
      return;
    }
    const thing = this.thingAt(p);
    if (thing >= 0) {
      const t = level.things[thing];
      this.drag = { kind: 'thing', thing, from: { x: t.x, y: t.y }, to: null, pressX: event.clientX, pressY: event.clientY };
      return;
    }
    const picked = this.pickAt(p, event.shiftKey);
    const room = roomAt(level, p);
    if (room && !event.shiftKey && picked?.rooms) {
      const rooms = this.selection?.rooms?.includes(room) ? this.selection.rooms : [room];
      this.drag = { kind: 'rooms', rooms, from: p, by: { x: 0, y: 0 }, picked, pressX: event.clientX, pressY: event.clientY };
      return;
    }
    this.host.select(picked);
  }

  selectAt(p, adding = false) {
    this.host.select(this.pickAt(p, adding));
  }

  // What a click at p selects. With adding, a room joins the rooms
  // selected, or leaves them.
  pickAt(p, adding) {
    const reach = ReachPixels / this.view.scale;
    const level = this.host.level();
    if (level.start && Math.hypot(level.start.x - p.x, level.start.y - p.y) <= reach * 1.5) return { start: true };
    let best = null;
    level.rooms.forEach((room, i) => {
      room.walls.forEach((w, k) => {
        const end = room.walls[(k + 1) % room.walls.length];
        // Of a portal's two walls, the one of the room on the pointer's side.
        const d = distanceToSegment(p, w, end) + (cross(w, end, p) < 0 ? reach / 2 : 0);
        if (d <= reach && (!best || d < best.d)) best = { d, room: i + 1, wall: k };
      });
    });
    const room = roomAt(level, p);
    if (adding && room && this.selection?.rooms) {
      const rooms = this.selection.rooms.includes(room) ? this.selection.rooms.filter((r) => r !== room)
        : [...this.selection.rooms, room];
      return rooms.length ? { rooms } : null;
    }
    if (best && !adding) return { room: best.room, wall: best.wall };
    return room ? { rooms: [room] } : null;
  }

  // The start or the camera, placed by the press and turned by the drag.
  pressStart(event, kind) {
    const level = this.host.level();
    const raw = this.mapPoint(event);
    const snapped = this.snapped(event);
    const whole = { x: Math.round(raw.x), y: Math.round(raw.y) };
    const at = roomAt(level, snapped) ? snapped : whole;
    const facing = (kind === 'camera' ? this.camera : null) || level.start || { angle: 0 };
    this.drag = { kind, start: { ...at, room: 0, angle: facing.angle }, pressX: event.clientX, pressY: event.clientY };
    this.draw();
  }

  deleteSelection() {
    const s = this.selection;
    if (!s) return;
    let result;
    if (s.start) result = this.host.change((l) => { l.start = null; });
    else if (s.thing !== undefined) result = this.host.change((l) => { l.things.splice(s.thing, 1); });
    else if (s.wall !== undefined) result = this.host.change((l) => deleteCorner(l, s.room, s.wall));
    else result = this.host.change((l) => { for (const r of [...s.rooms].sort((a, b) => b - a)) deleteRoom(l, r); });
    if (!result.refused) this.host.select(null);
  }

  // The editor's keys on the plan; true when the key was one of them.
  key(event) {
    const key = event.key;
    if (key === 'Enter' && this.tool === 'room' && this.draft.length) this.closeOutline();
    else if (key === 'Escape' && this.tool === 'camera' && this.camera) this.host.placeCamera(null);
    else if (key === 'Escape') {
      this.draft = [];
      this.host.refuse(null);
      this.host.select(null);
    } else if (key === 'Backspace' && this.draft.length) {
      this.draft.pop();
      this.draw();
    } else if (key === 'Delete' || key === 'Backspace') this.deleteSelection();
    else if (key === ' ') this.spaceHeld = true;
    else if (ArrowSteps[key] && this.selection?.rooms) {
      const [x, y] = ArrowSteps[key];
      this.moveSelected(this.selection.rooms, x * this.gridStep, y * this.gridStep);
    }
    else if (key === 'r' || key === 'R') this.useTool('room');
    else if (key === 's' || key === 'S') this.useTool('select');
    else if (key === 't' || key === 'T') this.useTool('start');
    else if (key === 'c' || key === 'C') this.useTool('camera');
    else if (key === 'h' || key === 'H') this.useTool('thing');
    else return false;
    return true;
  }

  keyUp(event) {
    if (event.key === ' ') this.spaceHeld = false;
  }
}
