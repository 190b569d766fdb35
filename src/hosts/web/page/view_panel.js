// The view beside the plan: the level as the engine draws it from the
// camera (the start until the camera tool places one), drawn anew after
// every change, and what each of its pixels shows.
import { LevelView } from './level_view.js';

export class ViewPanel {
  // canvas: the panel's picture; runner: the page's engine; sets: the
  // texture sets; onShown(problem) hears of each drawing: '' when the view
  // shows the level, else why not.
  constructor(canvas, runner, sets, onShown) {
    this.canvas = canvas;
    this.runner = runner;
    this.sets = sets;
    this.onShown = onShown;
    this.view = null;
    this.shown = null;  // {text, set}: the level the engine holds
    this.problem = '';
    this.frame = null;  // {width, height, pixels}: the last frame drawn
    this.drawn = 0;  // how many drawings there have been, for a test to wait on
  }

  // Once the runner's engine has loaded.
  start() {
    this.view = new LevelView(this.runner);
  }

  // Draws the level's text from camera {x, y, angle} with the texture set;
  // without a camera, says why there is no view.
  show(text, set, camera) {
    if (!this.view) return;
    this.sets.use(set, this.runner);
    if (this.shown?.text !== text || this.shown?.set !== set) {
      this.problem = this.view.setLevel(text);
      this.shown = { text, set };
    }
    let problem = this.problem;
    if (!problem && !camera) problem = 'place the start or the camera';
    if (!problem && !this.view.draw({ x: camera.x, y: camera.y, angle: camera.angle })) problem = 'the camera stands in no room';
    if (!problem) this.paint();
    else this.frame = null;
    this.canvas.classList.toggle('stale', problem !== '');
    ++this.drawn;
    this.onShown(problem);
  }

  // The canvas shows the frame's view window, at the classic pixel's shape
  // (1.2 times as tall as wide).
  paint() {
    const edges = this.view.window();
    const width = edges.right - edges.left + 1;
    const height = edges.bottom - edges.top + 1;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      Object.assign(this.canvas, { width, height });
      this.canvas.style.aspectRatio = `${width} / ${height * 1.2}`;
    }
    this.canvas.getContext('2d').putImageData(this.view.imageData(), -edges.left, -edges.top);
    this.edges = edges;
    this.frame = this.view.frame();
  }

  // What the view shows at its pixel (x, y): {kind, room, wall}, or null
  // when it shows no level.
  pick(x, y) {
    return this.frame ? this.view.pick(x, y) : null;
  }

  // The frame's pixel under the page point (x, y), or null off the view.
  pixelAt(x, y) {
    if (!this.frame) return null;
    const box = this.canvas.getBoundingClientRect();
    const px = this.edges.left + Math.floor(((x - box.left) / box.width) * this.canvas.width);
    const py = this.edges.top + Math.floor(((y - box.top) / box.height) * this.canvas.height);
    const inside = px >= this.edges.left && py >= this.edges.top && px <= this.edges.right && py <= this.edges.bottom;
    return inside ? { x: px, y: py } : null;
  }

  // The page point at the middle of the frame's pixel (x, y), which lies
  // off the canvas when the pixel lies outside the view window.
  pagePoint(x, y) {
    const box = this.canvas.getBoundingClientRect();
    const { left, top } = this.edges || { left: 0, top: 0 };
    return { x: box.left + ((x - left + 0.5) / this.canvas.width) * box.width,
      y: box.top + ((y - top + 0.5) / this.canvas.height) * box.height };
  }
}
