//# allFunctionsCalledOnLoad
// The engine on a page: loads the module, puts files into its working
// directory, starts runs, steps them from animation frames, shows the
// picture and hands a test what it compares (window.roomwalk...). The
// player page and the editor's play button both run the engine through it.
//
// The engine listens to the keyboard and the mouse on the canvas #picture.

import { CanvasPicture, PaletteShaderPicture } from './picture_display.js';
import { Speaker } from './speaker.js';

// Any of these makes a run a test run: scripted input, a virtual clock, no
// pacing and no pointer lock.
export const TestParameters = ['script', 'frames', 'ticks-per-pass'];

// A texture set's files; the shade table, a cache of the palette built by the
// native program, is optional and goes in after the palette (one older than
// the palette would be built again).
export const DataFiles = ['MYWALLS.DAT', 'GAMEPAL.DAT'];
const ShadesFile = 'SHADES.DAT';
// Its sounds, each optional: without one, that sound is silent.
export const SoundFiles = ['footstep-1.wav', 'footstep-2.wav', 'footstep-3.wav', 'footstep-4.wav', 'landing.wav',
  'bump.wav', 'lift-start.wav', 'lift-hum.wav', 'lift-stop.wav', 'door-motor.wav', 'door-stop.wav', 'switch.wav'];

// The exit codes of the headless program: a data or level file missing, a
// bad option or script.
export const DataFileError = 1;
export const UsageError = 2;

// A file that does not come within this time is a failure, not a black
// page; a test may ask for less with fetch-timeout=SECONDS.
const query = new URLSearchParams(location.search);
const fetchSeconds = Number(query.get('fetch-timeout')) > 0 ? Number(query.get('fetch-timeout')) : 30;

// A name for the working directory, of the last part of a file's name or
// URL: no folder, no name of dots alone.
export function fileName(url) {
  const name = url.split(/[?#]/)[0].split('/').pop();
  return name.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\./, '_') || 'script';
}

export class EngineRunner {
  // onEnd({code, transcript, errors}) hears of each run's end; onShow of the
  // picture taking the place of the text.
  // uncapped() says whether every animation frame shows the view between passes.
  // display: how the picture is shown, 'webgl2' (where the browser has it)
  // or '2d' (picture_display.js); onCanvas(canvas) hears of a fresh canvas
  // taking the place of #picture (for the WebGL2 picture after the first,
  // or for a 2D one when a WebGL2 context is lost).
  constructor(canvas, { onShow = () => {}, onEnd = () => {}, uncapped = () => false, display = 'webgl2',
    onCanvas = () => {} } = {}) {
    this.speaker = new Speaker();
    // The sound starts at the first key or click on the page: browsers
    // allow no sound before.
    for (const gesture of ['keydown', 'pointerdown']) {
      document.addEventListener(gesture, () => this.speaker.start(), { capture: true });
    }
    this.testRun = false;
    this.passesKept = false;  // the engine holds a test run's status lines and mix
    this.canvas = canvas;
    this.display = display;
    this.picture = null;  // made for the first picture shown
    this.upgradeDue = false;
    this.upgrade = null;  // {canvas, picture}: a WebGL2 picture readied to take over
    this.onCanvas = onCanvas;
    this.onShow = onShow;
    this.onEnd = onEnd;
    this.uncapped = uncapped;
    // The generated set is fetched while the module compiles; its sounds
    // too for a test run, which waits for them.
    this.sets = new Map();  // name: {data, sounds}, as setParts gives them
    const classic = this.setParts('classic');
    if (TestParameters.some((name) => query.has(name))) void classic.sounds;
    this.setsPut = 0;  // counts the sets put in the working directory
    this.soundsPending = false;  // the set in place has its sounds still to come
    this.startedWithoutSounds = false;
    window.roomwalkFramesBetween = 0;  // for a test: the animation frames drawn between passes
    // For a benchmark: the passes run, the milliseconds they took in the
    // engine, and the pictures shown and the milliseconds of showing them.
    window.roomwalkPassCount = 0;
    window.roomwalkPassMs = 0;
    window.roomwalkPictureMs = 0;
    window.roomwalkPictureCount = 0;
    this.engine = null;
    this.running = false;
    this.run = 0;  // which run the animation frames belong to
    this.transcript = '';
    this.errors = '';
    this.endedWith = null;  // the exit code, once the engine says that the run has ended
    window.roomwalkDone = false;
    window.roomwalkStatusLine = () => (this.engine ? this.engine.UTF8ToString(this.engine._roomwalkWebStatusLine()) : '');
  }

  // The module: the one that engine_start.js started as the page loaded,
  // for the first runner that loads, else one of its own.
  async load() {
    const settings = {
      page: {
        showPicture: () => this.onShow(),
        runEnded: (code) => { this.endedWith = code; },
        sound: (at, frames) => this.sound(at, frames),
        warning: (line) => console.warn(line),
      },
      print: (line) => { this.transcript += line + '\n'; },
      printErr: (line) => { this.errors += line + '\n'; },
      // The engine stopped (out of memory, a fault): the run ends with a line.
      onAbort: (what) => {
        this.errors += `roomwalk: the engine stopped: ${what}\n`;
        if (this.engine) this.finish(DataFileError);
      },
    };
    const started = window.roomwalkStartedModule;
    window.roomwalkStartedModule = null;
    if (started) {
      Object.assign(started.settings, { page: settings.page, onAbort: settings.onAbort, printLine: settings.print,
        printErrLine: settings.printErr });
      this.engine = await started.ready;
    } else {
      this.engine = await window.createRoomwalk(settings);
    }
    return this;
  }

  makeFolder(path) {
    try { this.engine.FS.mkdir(path); } catch (error) { /* already there */ }
  }

  writeFile(path, bytes) {
    this.engine.FS.writeFile(path, bytes);
  }

  // A file from the site (or elsewhere): {bytes}, or {problem}, the line that
  // says why not, naming the address and the answer.
  async fetchBytes(url) {
    const address = new URL(url, location.href).href;
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), fetchSeconds * 1000);
    try {
      const response = await fetch(address, { signal: stop.signal });
      if (!response.ok) {
        return { problem: `roomwalk: ${address} cannot be fetched: HTTP ${response.status} ${response.statusText}`.trimEnd() };
      }
      return { bytes: new Uint8Array(await response.arrayBuffer()) };
    } catch (error) {
      if (stop.signal.aborted) return { problem: `roomwalk: ${address} cannot be fetched: no answer within ${fetchSeconds} s` };
      return { problem: `roomwalk: ${address} cannot be fetched: no answer that the page may read (the network failed, ` +
        'or the server does not allow this site to read it: CORS)' };
    } finally {
      clearTimeout(timer);
    }
  }

  // Puts a file from the site into the engine's working directory: '' when
  // it is there, else the line that says why not.
  async fetchInto(url, path) {
    const { bytes, problem } = await this.fetchBytes(url);
    if (bytes) this.writeFile(path, bytes);
    return problem || '';
  }

  // A texture set of the site, fetched once: {data, sounds}, promises of
  // each file's {bytes} or {problem}: the data files with the shade table,
  // and the sounds, which a played run does not wait for. The sounds are
  // asked for only when first wanted, so that a played page's first frame
  // does not share the page's start with twelve fetches it does not need.
  setParts(name) {
    if (!this.sets.has(name)) {
      const fetchAll = (files) => Promise.all(files.map((file) => this.fetchBytes(`textures/${name}/${file}`)));
      let sounds = null;
      this.sets.set(name, {
        data: fetchAll([...DataFiles, ShadesFile]),
        get sounds() { return sounds ?? (sounds = fetchAll(SoundFiles)); },
      });
    }
    return this.sets.get(name);
  }

  // A texture set's files: each {bytes} or {problem}, the shade table after
  // them and the sounds last.
  async fetchSet(name) {
    const { data, sounds } = this.setParts(name);
    return [...await data, ...await sounds];
  }

  // A played pass's mix, 16-bit stereo at the engine's address (a test run's
  // stays in the engine until the run's end).
  sound(at, frames) {
    this.speaker.play(this.engine.HEAP16.subarray(at >> 1, (at >> 1) + 2 * frames));
  }

  // Puts a texture set of the site in the working directory, its shade table
  // to be built anew: '' when it is there, else the first file's problem.
  // soundsLater: the run may start before the set's sounds have come (a
  // played run hears nothing before the first key anyway); they go in as
  // they come, and a run started without them plays them from then on.
  // The sounds are asked for after the run's start, which follows in the
  // same task, and its first pass with it.
  async loadTextureSet(name, { soundsLater = false } = {}) {
    const parts = this.setParts(name);
    if (!soundsLater) {
      const sounds = parts.sounds;
      return this.putTextureSet([...await parts.data, ...await sounds]);
    }
    const problem = this.putTextureSet([...await parts.data, ...SoundFiles.map(() => ({}))]);
    if (problem) return problem;
    const put = this.setsPut;
    this.soundsPending = true;
    setTimeout(() => parts.sounds.then((files) => {
      if (put !== this.setsPut) return;  // another set has taken its place
      this.putFiles(SoundFiles, files);
      this.soundsPending = false;
      if (this.running && this.startedWithoutSounds) this.engine._roomwalkWebSoundsArrived();
    }), 0);
    return '';
  }

  // A fetched set's files (as fetchSet gives them) into the working
  // directory: '' when they are there, else the first file's problem.
  putTextureSet(files) {
    const missing = files.slice(0, DataFiles.length).find((file) => file.problem);
    if (missing) return missing.problem;
    ++this.setsPut;
    this.soundsPending = false;
    this.putFiles([...DataFiles, ShadesFile, ...SoundFiles], files);
    return '';
  }

  // Files into the working directory, each {bytes} or, for one the set
  // lacks, {problem} or {}: any file of that name there before is removed.
  putFiles(names, files) {
    names.forEach((name, i) => {
      const { bytes } = files[i];
      if (bytes) this.writeFile('/' + name, bytes);
      else try { this.engine.FS.unlink('/' + name); } catch (error) { /* none there */ }
    });
  }

  // The generated set's data files; '' when all are there, else the first one's problem.
  fetchData(when = {}) {
    return this.loadTextureSet('classic', when);
  }

  // The texture set that a level file in the working directory names, '' for none.
  levelTextures(path) {
    return this.engine.UTF8ToString(this.engine.ccall('roomwalkWebLevelTextures', 'number', ['string'], [path]));
  }

  // The walk and turn keys speeding up while held, or at their top speed at once.
  setAcceleration(on) {
    if (this.engine) this.engine._roomwalkWebSetAcceleration(on ? 1 : 0);
  }

  // The pointer motion of the touch controls, in pixels.
  touchMotion(dx, dy) {
    if (this.engine && this.running) this.engine._roomwalkWebTouchMotion(dx, dy);
  }

  // The canvas as large as the run's picture, shown at the classic shape's
  // proportions (a classic pixel 1.2 times as tall as wide).
  fitCanvas() {
    const engine = this.engine;
    const w = engine._roomwalkWebPictureWidth(), h = engine._roomwalkWebPictureHeight();
    const detail = engine._roomwalkWebDetail();
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    this.canvas.style.setProperty('--shape', `${w / detail} / ${(h / detail) * 1.2}`);
    this.canvas.style.setProperty('--ratio', `${w / (h * 1.2)}`);
  }

  drawPicture() {
    const start = performance.now();
    this.choosePicture();
    if (!this.picture.show(this.engine)) {
      this.useCanvasPicture();
      this.picture.show(this.engine);
    }
    if (this.upgradeDue) {
      this.upgradeDue = false;
      setTimeout(() => this.readyUpgrade(), 0);
    }
    window.roomwalkPictureMs += performance.now() - start;
    window.roomwalkPictureCount += 1;
    // For a test: how the picture is shown, and its RGBA pixels as shown.
    window.roomwalkDisplay = this.picture.kind;
    window.roomwalkShownPixels = (x, y, w, h) => this.picture.pixels(x, y, w, h);
    // From the start of the page's loading: the module, the data and the
    // shade table that the page builds included.
    if (window.roomwalkFirstFrameMs === undefined) {
      window.roomwalkFirstFrameMs = performance.now();
      performance.mark('roomwalk-first-frame');
    }
  }

  // A played page's first picture goes on a 2D canvas, which is ready
  // sooner than a WebGL2 context (that takes milliseconds to make); the
  // WebGL2 picture is readied once the first is shown, on a fresh canvas
  // that takes the first one's place at the next picture. A test run shows
  // its pictures as asked from the first.
  choosePicture() {
    if (!this.picture) {
      const asked = this.display === 'webgl2' && this.testRun && PaletteShaderPicture.open(this.canvas);
      this.picture = asked || new CanvasPicture(this.canvas);
      if (asked) this.watchContext(this.canvas);
      this.upgradeDue = !asked && this.display === 'webgl2';
      return;
    }
    // A held pointer would be let go with the canvas that holds it.
    if (!this.upgrade || document.pointerLockElement === this.canvas) return;
    const { canvas, picture } = this.upgrade;
    this.upgrade = null;
    if (!picture.usable()) return;
    this.watchContext(canvas);
    this.swapCanvas(canvas, picture);
  }

  readyUpgrade() {
    if (this.display !== 'webgl2') return;  // a lost context since
    const canvas = this.canvas.cloneNode(false);
    const picture = PaletteShaderPicture.open(canvas);
    if (picture) this.upgrade = { canvas, picture };
  }

  // A fresh canvas in the place of #picture, as large and shaped, with the
  // focus and the engine's listeners.
  swapCanvas(fresh, picture) {
    const old = this.canvas;
    const focused = document.activeElement === old;
    fresh.width = old.width;
    fresh.height = old.height;
    fresh.style.cssText = old.style.cssText;
    old.replaceWith(fresh);
    this.canvas = fresh;
    this.picture = picture;
    if (this.engine) this.engine._roomwalkWebListenToCanvas();
    if (focused) fresh.focus();
    this.onCanvas(fresh);
  }

  // A WebGL2 canvas gives no other kind of context, so the 2D picture takes
  // a fresh canvas, for the rest of the page's life.
  useCanvasPicture() {
    this.display = '2d';
    this.upgrade = null;
    this.upgradeDue = false;
    const fresh = this.canvas.cloneNode(false);
    this.swapCanvas(fresh, new CanvasPicture(fresh));
  }

  // A lost WebGL2 context (the GPU reset, the browser short of contexts)
  // leaves the picture to a 2D canvas at once rather than blank.
  watchContext(canvas) {
    canvas.addEventListener('webglcontextlost', () => {
      if (this.canvas !== canvas) return;
      this.useCanvasPicture();
      if (this.engine) this.drawPicture();
    });
  }

  // What a test run kept, from the engine: its status lines and its mix.
  keptPasses() {
    const engine = this.engine;
    const lines = engine.UTF8ToString(engine._roomwalkWebStatusLines()).split('\n');
    lines.pop();  // after the last line end
    const at = engine._roomwalkWebAudio() >> 1;
    return { lines, audio: engine.HEAP16.slice(at, at + engine._roomwalkWebAudioSamples()) };
  }

  // Ends the run as the engine ended it, or with a refusal's exit code.
  finish(code) {
    this.running = false;
    let at = 0;
    let kept = { lines: [], audio: new Int16Array(0) };
    try {
      at = this.engine._roomwalkWebLastFrame();
      if (this.passesKept) kept = this.keptPasses();
    } catch (error) {
      // An engine that stopped has no frame to give.
    }
    this.passesKept = false;
    window.roomwalkExitCode = code;
    window.roomwalkConsole = this.transcript;
    window.roomwalkStatus = kept.lines;
    const size = this.canvas.width * this.canvas.height;
    window.roomwalkFrame = at ? this.engine.HEAPU8.slice(at, at + size) : new Uint8Array(size);
    window.roomwalkFrameSize = [this.canvas.width, this.canvas.height];
    if (this.testRun) window.roomwalkAudio = kept.audio;
    window.roomwalkDone = true;
    this.onEnd({ code, transcript: this.transcript, errors: this.errors });
  }

  // A run that never started: the page's own refusal, with an exit code.
  refuse(message, code) {
    this.transcript = '';
    this.errors = message + '\n';
    this.passesKept = false;
    this.finish(code);
  }

  // Calls into the engine, and finishes the run if it ended in the call.
  step(call) {
    this.endedWith = null;
    const result = call();
    if (this.endedWith === null) return result;
    this.drawPicture();
    this.finish(this.endedWith);
    return null;
  }

  // The passes of one animation frame, timed for a benchmark: the engine's
  // time alone, not the page's work at the run's end.
  timedPasses() {
    const start = performance.now();
    const passes = this.engine._roomwalkWebFrame();
    window.roomwalkPassMs += performance.now() - start;
    window.roomwalkPassCount += passes;
    return passes;
  }

  frame(thisRun) {
    if (!this.running || thisRun !== this.run) return;
    const passes = this.step(() => this.timedPasses());
    // Uncapped, every animation frame shows the view between the last two
    // passes; the passes themselves are those of a capped run.
    if (this.running && this.uncapped() && this.engine._roomwalkWebDrawBetween()) {
      this.drawPicture();
      window.roomwalkFramesBetween += 1;
    } else if (passes) {
      this.drawPicture();
    }
    if (this.running) requestAnimationFrame(() => this.frame(thisRun));
  }

  // Starts a run with the engine's parameters, [name, value] pairs; a run
  // under way is abandoned (a start resets the whole engine).
  start(parameters) {
    this.abandon();
    window.roomwalkDone = false;
    this.transcript = '';
    this.errors = '';
    this.passesKept = false;
    this.running = true;
    const testRun = parameters.some(([name]) => TestParameters.includes(name));
    this.testRun = testRun;
    for (const [name, value] of parameters) {
      const refused = this.engine.ccall('roomwalkWebParameter', 'number', ['string', 'string'], [name, value]);
      if (refused) {
        this.finish(refused);
        return;
      }
    }
    this.startedWithoutSounds = this.soundsPending;
    this.passesKept = testRun;
    performance.mark('roomwalk-run-start');
    const refused = this.step(() => this.engine._roomwalkWebStart());
    performance.mark('roomwalk-run-started');
    this.fitCanvas();
    if (refused) {
      this.passesKept = false;
      this.finish(refused);
    }
    if (!this.running) return;
    if (!testRun) this.canvas.focus();
    // The first pass at once, not at the next animation frame.
    this.frame(++this.run);
  }

  abandon() {
    this.running = false;
    if (document.pointerLockElement) document.exitPointerLock();
  }

  // The level's title as the run has it, empty when it has none.
  levelTitle() {
    return this.engine.UTF8ToString(this.engine._roomwalkWebLevelTitle());
  }

  // The checker's lines for a level text, as roomwalk --check-level prints
  // them for a file named editor.level in the working directory.
  checkLevel(text) {
    const engine = this.engine;
    const bytes = new TextEncoder().encode(text);
    const at = engine._malloc(bytes.length + 1);
    try {
      engine.HEAPU8.set(bytes, at);
      const lines = engine.UTF8ToString(engine._roomwalkWebCheckLevel(at, bytes.length));
      return lines.split('\n').filter((line) => line !== '');
    } finally {
      engine._free(at);
    }
  }
}
