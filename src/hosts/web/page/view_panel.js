// The view beside the plan: the level as the engine draws it from the
// camera, drawn anew after every change. It has an engine of its own, which
// runs the level for one pass, as a test run does, and keeps that frame.
import { EngineRunner } from './engine_runner.js';

const ViewFile = 'view.level';

export class ViewPanel {
  // canvas: the panel's picture; sets: the texture sets; onShown(error) hears
  // of each drawing: '' when the view shows the level, else why not.
  constructor(canvas, sets, onShown) {
    this.canvas = canvas;
    this.sets = sets;
    this.onShown = onShown;
    this.runner = new EngineRunner(canvas, { publish: false, onEnd: (end) => this.ended(end) });
    this.due = null;  // {text, set}: the level to draw once the run under way ends
    this.drawing = false;
    this.frame = null;  // {width, height, pixels}: the last frame drawn
    this.drawn = 0;  // how many drawings have ended, for a test to wait on
  }

  async load() {
    await this.runner.load();
  }

  // Draws the level's text (its start the camera) with the texture set.
  show(text, set) {
    this.due = { text, set };
    if (!this.drawing) this.drawDue();
  }

  drawDue() {
    const { text, set } = this.due;
    this.due = null;
    this.drawing = true;
    this.sets.use(set, this.runner);
    this.runner.writeFile('/' + ViewFile, new TextEncoder().encode(text));
    this.runner.start([['level', ViewFile], ['frames', '1']]);
  }

  ended({ code, errors, frame }) {
    this.drawing = false;
    if (this.due) {
      this.drawDue();
      return;
    }
    const shown = code === 0;
    this.frame = shown ? { width: this.canvas.width, height: this.canvas.height, pixels: frame } : null;
    this.canvas.classList.toggle('stale', !shown);
    ++this.drawn;
    this.onShown(shown ? '' : errors.trim().split('\n').pop() || `the engine ended with ${code}`);
  }

  // The frame's pixel under the page point (x, y), or null off the view.
  pixelAt(x, y) {
    if (!this.frame) return null;
    const box = this.canvas.getBoundingClientRect();
    const px = Math.floor(((x - box.left) / box.width) * this.frame.width);
    const py = Math.floor(((y - box.top) / box.height) * this.frame.height);
    return px >= 0 && py >= 0 && px < this.frame.width && py < this.frame.height ? { x: px, y: py } : null;
  }

  // The page point at the middle of the frame's pixel (x, y).
  pagePoint(x, y) {
    const box = this.canvas.getBoundingClientRect();
    const { width, height } = this.frame || this.canvas;
    return { x: box.left + ((x + 0.5) / width) * box.width, y: box.top + ((y + 0.5) / height) * box.height };
  }
}
