// The level being edited as the engine draws it from a camera, and what each
// pixel of that picture shows: the editor's view beside its plan. It uses the
// engine module of an EngineRunner (after its load()), beside any run of it,
// on the texture set in the engine's working directory: call the runner's
// loadTextureSet(name) first, and setLevel again after a change of set.
//
//   const view = new LevelView(runner);
//   view.setLevel(text)        '' once the level reads and its set suits it,
//                              else the line that says why ("editor.level:7: ...")
//   view.draw({x, y, angle, pitch = 0, detail = 1, aspect = [4, 3]})
//                              true when drawn; false when the camera stands
//                              in no room (the picture is then colour 0) or
//                              no level is set. x, y: a point of the ground;
//                              angle 0 north, 64 west, 128 south, 192 east;
//                              pitch as the viewer's (0 level)
//   view.frame()               {width, height, pixels}: palette indices, a copy
//   view.imageData()           the picture as an ImageData for a canvas
//   view.window()              {left, top, right, bottom}: the view window's
//                              pixels inside the picture (inclusive), those a
//                              picture can show (15, 15, 304, 155 at 320x200)
//   view.pick(x, y)            {kind, room, wall}: kind "wall", "floor",
//                              "ceiling", "thing" or "none"; room as numbered
//                              in the file, wall counted from 1 in its room
//                              (0 where it does not apply); for a thing,
//                              its number (from 1 in file order) as thing
//   view.pickText(x, y)        "wall 3 2", "floor 3", "ceiling 3", "thing 4", "none"
//   view.room()                the room the camera stands in, 0 for none
//
// A run's own last frame answers too: runner.engine._roomwalkWebKeepPicks(1)
// before its start, then runPickText(runner, x, y).

export class LevelView {
  constructor(runner) {
    this.runner = runner;
  }

  get engine() {
    return this.runner.engine;
  }

  setLevel(text) {
    const engine = this.engine;
    const bytes = new TextEncoder().encode(text);
    const at = engine._malloc(bytes.length + 1);
    try {
      engine.HEAPU8.set(bytes, at);
      return engine._roomwalkViewLevel(at, bytes.length) === 0 ? '' : engine.UTF8ToString(engine._roomwalkViewProblem());
    } finally {
      engine._free(at);
    }
  }

  draw({ x, y, angle, pitch = 0, detail = 1, aspect = [4, 3] }) {
    const drawn = this.engine._roomwalkViewDraw(Math.round(x), Math.round(y), angle & 255, Math.round(pitch),
      detail, aspect[0], aspect[1]);
    return drawn === 1;
  }

  size() {
    return { width: this.engine._roomwalkViewWidth(), height: this.engine._roomwalkViewHeight() };
  }

  frame() {
    const { width, height } = this.size();
    const at = this.engine._roomwalkViewPixels();
    return { width, height, pixels: this.engine.HEAPU8.slice(at, at + width * height) };
  }

  imageData() {
    const { width, height } = this.size();
    const at = this.engine._roomwalkViewRgba();
    return new ImageData(new Uint8ClampedArray(this.engine.HEAPU8.slice(at, at + width * height * 4).buffer), width, height);
  }

  window() {
    const edge = (n) => this.engine._roomwalkViewWindow(n);
    return { left: edge(0), top: edge(1), right: edge(2), bottom: edge(3) };
  }

  pickText(x, y) {
    return this.engine.UTF8ToString(this.engine._roomwalkViewPick(Math.floor(x), Math.floor(y)));
  }

  pick(x, y) {
    return parsePick(this.pickText(x, y));
  }

  room() {
    return this.engine._roomwalkViewRoom();
  }
}

// {kind, room, wall} of a pick's text; a thing's number is in `thing`.
export function parsePick(text) {
  const [kind, a = '0', b = '0'] = text.split(' ');
  if (kind === 'thing') return { kind, room: 0, wall: 0, thing: Number(a) };
  return { kind, room: Number(a), wall: kind === 'wall' ? Number(b) : 0 };
}

// What the runner's last pass drew at pixel (x, y) of its picture, for a run
// started after engine._roomwalkWebKeepPicks(1).
export function runPickText(runner, x, y) {
  return runner.engine.UTF8ToString(runner.engine._roomwalkWebPick(Math.floor(x), Math.floor(y)));
}
