// The page around the engine: fetches the data files, starts runs, steps
// them from animation frames, shows the picture and the exit report, and
// hands a test what it compares.
'use strict';

(() => {
  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d');
  let picture = context.createImageData(320, 200);
  const stage = document.getElementById('stage');
  const report = document.getElementById('report');
  const consoleView = document.getElementById('console');
  const errorsView = document.getElementById('errors');
  const uncapped = document.getElementById('uncapped');

  const query = new URLSearchParams(location.search);
  // Any of these makes the run a test run: scripted input, a virtual clock,
  // no pacing and no pointer lock.
  const TestParameters = ['script', 'frames', 'ticks-per-pass'];
  const PlainName = /^[A-Za-z0-9_-]+$/;

  let engine = null;
  let runParameters = [];  // [name, value] pairs for the engine
  let running = false;
  let run = 0;  // which run the animation frames belong to
  let transcript = '';
  let errors = '';
  let statusLines = [];
  let endedWith = null;  // the exit code, once the engine says that the run has ended

  const pageHooks = {
    showPicture() { report.hidden = true; },
    statusLine(line) { statusLines.push(line); },
    runEnded(code) { endedWith = code; },
  };

  function fileName(url) {
    const name = url.split(/[?#]/)[0].split('/').pop();
    return name.replace(/[^A-Za-z0-9._-]/g, '_') || 'script';
  }

  // A file from the site, or null when it cannot be fetched.
  async function fetchBytes(url) {
    try {
      const response = await fetch(url);
      return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch (error) {
      return null;
    }
  }

  // Puts a file from the site into the engine's working directory. A file
  // that cannot be fetched is left out: the engine then says what it misses.
  async function fetchInto(url, path) {
    const bytes = await fetchBytes(url);
    if (bytes) engine.FS.writeFile(path, bytes);
  }

  // The data files, fetched while the module compiles. The shade table is a
  // cache of the palette, so it goes in after the palette: one older than the
  // palette would be built again.
  const DataFiles = ['MYWALLS.DAT', 'GAMEPAL.DAT', 'SHADES.DAT'];
  const dataFetched = Promise.all(DataFiles.map((name) => fetchBytes('data/' + name)));

  function makeFolder(path) {
    try { engine.FS.mkdir(path); } catch (error) { /* already there */ }
  }

  async function prepareRun() {
    const parameters = [];
    (await dataFetched).forEach((bytes, i) => { if (bytes) engine.FS.writeFile('/' + DataFiles[i], bytes); });
    if (query.has('level')) {
      const name = query.get('level');
      if (!PlainName.test(name)) {
        return { error: `roomwalk: a level name is letters, digits, - and _ (got '${name}')` };
      }
      makeFolder('/levels');
      await fetchInto(`levels/${name}.level`, `/levels/${name}.level`);
      parameters.push(['level', `levels/${name}.level`]);
    }
    if (query.has('script')) {
      const url = query.get('script');
      const path = 'scripts/' + fileName(url);
      makeFolder('/scripts');
      await fetchInto(url, '/' + path);
      parameters.push(['script', path]);
    }
    for (const name of ['frames', 'ticks-per-pass', 'detail']) {
      if (query.has(name)) parameters.push([name, query.get(name)]);
    }
    // A widescreen picture takes the stage's shape, with the classic
    // picture's tall pixels (its 200 rows shown as 240).
    if (query.get('widescreen') === '1') {
      const shape = stageShape();
      parameters.push(['aspect', `${shape.w}:${shape.h}`]);
    }
    return { parameters };
  }

  // The stage's shape, as a display shape from 4:3 to 32:9 in whole numbers.
  function stageShape() {
    const w = Math.max(stage.clientWidth, 1), h = Math.max(stage.clientHeight, 1);
    const ratio = Math.min(Math.max(w / h, 4 / 3), 32 / 9);
    return { w: Math.round(ratio * 90), h: 90 };
  }

  // The canvas as large as the run's picture, shown at the classic shape's
  // proportions (a classic pixel 1.2 times as tall as wide).
  function fitCanvas() {
    const w = engine._roomwalkWebPictureWidth(), h = engine._roomwalkWebPictureHeight();
    const detail = engine._roomwalkWebDetail();
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      picture = context.createImageData(w, h);
    }
    canvas.style.setProperty('--shape', `${w / detail} / ${(h / detail) * 1.2}`);
  }

  function drawPicture() {
    const at = engine._roomwalkWebPicture();
    if (!at) return;
    picture.data.set(engine.HEAPU8.subarray(at, at + picture.data.length));
    context.putImageData(picture, 0, 0);
    // From the start of the page's loading: the module, the data and the
    // shade table that the page builds included.
    if (window.roomwalkFirstFrameMs === undefined) window.roomwalkFirstFrameMs = performance.now();
  }

  // The transcript as a text screen shows it: a carriage return goes back to
  // the start of the line, and what follows overwrites what was there.
  function screenText(text) {
    return text.split('\n').map((line) => line.replace(/\r$/, '').split('\r')
      .reduce((shown, part) => part + shown.slice(part.length), '')).join('\n');
  }

  function showReport() {
    consoleView.textContent = screenText(transcript);
    errorsView.textContent = errors;
    errorsView.hidden = errors === '';
    report.hidden = false;
    document.getElementById('again').focus();
  }

  function finish(code) {
    running = false;
    const at = engine._roomwalkWebLastFrame();
    window.roomwalkExitCode = code;
    window.roomwalkConsole = transcript;
    window.roomwalkStatus = statusLines;
    const size = canvas.width * canvas.height;
    window.roomwalkFrame = at ? engine.HEAPU8.slice(at, at + size) : new Uint8Array(size);
    window.roomwalkDone = true;
    showReport();
  }

  // Calls into the engine, and finishes the run if it ended in the call.
  function step(call) {
    endedWith = null;
    const result = call();
    if (endedWith === null) return result;
    drawPicture();
    finish(endedWith);
    return null;
  }

  function frame(thisRun) {
    if (!running || thisRun !== run) return;
    const passes = step(() => engine._roomwalkWebFrame());
    // Uncapped, every animation frame shows the view between the last two
    // passes; the passes themselves are those of a capped run.
    if (running && uncapped.checked && engine._roomwalkWebDrawBetween()) {
      drawPicture();
      window.roomwalkFramesBetween += 1;
    } else if (passes) {
      drawPicture();
    }
    if (running) requestAnimationFrame(() => frame(thisRun));
  }

  function start() {
    window.roomwalkDone = false;
    transcript = '';
    errors = '';
    statusLines = [];
    report.hidden = true;
    running = true;
    const testRun = runParameters.some(([name]) => TestParameters.includes(name));
    for (const [name, value] of runParameters) {
      const refused = engine.ccall('roomwalkWebParameter', 'number', ['string', 'string'], [name, value]);
      if (refused) {
        finish(refused);
        return;
      }
    }
    const refused = step(() => engine._roomwalkWebStart());
    fitCanvas();
    if (refused) finish(refused);
    // As the window's title: the level's title when it has one.
    const title = engine.UTF8ToString(engine._roomwalkWebLevelTitle());
    document.title = title ? `roomwalk - ${title}` : 'roomwalk';
    if (!running) return;
    if (!testRun) canvas.focus();
    const thisRun = ++run;
    requestAnimationFrame(() => frame(thisRun));
  }

  async function runDroppedLevel(file) {
    // A run under way is abandoned: the next start resets the whole engine.
    running = false;
    if (document.pointerLockElement) document.exitPointerLock();
    const name = fileName(file.name);
    makeFolder('/dropped');
    engine.FS.writeFile('/dropped/' + name, new Uint8Array(await file.arrayBuffer()));
    runParameters = [['level', 'dropped/' + name]];
    start();
  }

  // The level menu: the site's levels, the one in the address chosen; a
  // choice opens the page on that level.
  async function fillLevelMenu() {
    const menu = document.getElementById('level');
    try {
      const response = await fetch('levels/names.txt');
      if (!response.ok) return;
      for (const name of (await response.text()).split('\n')) {
        if (!PlainName.test(name) || name === 'builtin') continue;
        menu.add(new Option(name, name));
      }
    } catch (error) {
      return;  // no menu beyond the built-in level
    }
    menu.value = query.get('level') || '';
    menu.addEventListener('change', () => {
      location.search = menu.value ? '?level=' + encodeURIComponent(menu.value) : '';
    });
  }

  document.getElementById('again').addEventListener('click', start);
  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().then(() => canvas.focus(), () => {});
  });
  let saved = 0;
  document.getElementById('save').addEventListener('click', () => {
    canvas.toBlob((blob) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = `roomwalk-${String(++saved).padStart(4, '0')}.png`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }, 'image/png');
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  stage.addEventListener('dragover', (event) => {
    event.preventDefault();
    stage.classList.add('dropping');
  });
  stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
  stage.addEventListener('drop', (event) => {
    event.preventDefault();
    stage.classList.remove('dropping');
    const file = event.dataTransfer.files[0];
    if (file) runDroppedLevel(file);
  });

  fillLevelMenu();
  uncapped.checked = query.get('uncapped') === '1';
  window.roomwalkFramesBetween = 0;  // for a test: the animation frames drawn between passes
  uncapped.addEventListener('change', () => canvas.focus());
  window.roomwalkDone = false;
  window.roomwalkStatusLine = () => (engine ? engine.UTF8ToString(engine._roomwalkWebStatusLine()) : '');

  createRoomwalk({
    page: pageHooks,
    print: (line) => { transcript += line + '\n'; },
    printErr: (line) => { errors += line + '\n'; },
  }).then(async (instance) => {
    engine = instance;
    const prepared = await prepareRun();
    if (prepared.error) {
      errors = prepared.error + '\n';
      finish(2);
      return;
    }
    runParameters = prepared.parameters;
    start();
  });
})();
