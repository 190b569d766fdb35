// The page around the engine: fetches the data files, starts runs, steps
// them from animation frames, shows the picture and the exit report, and
// hands a test what it compares.
'use strict';

(() => {
  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d');
  const picture = context.createImageData(320, 200);
  const stage = document.getElementById('stage');
  const report = document.getElementById('report');
  const consoleView = document.getElementById('console');
  const errorsView = document.getElementById('errors');
  const noticeView = document.getElementById('notice');

  const query = new URLSearchParams(location.search);
  // Any of these makes the run a test run: scripted input, a virtual clock,
  // no pacing and no pointer lock.
  const TestParameters = ['script', 'frames', 'ticks-per-pass'];
  const PlainName = /^[A-Za-z0-9_-]+$/;
  // The exit codes of the headless program: a data or level file missing, a
  // bad option or script.
  const DataFileError = 1;
  const UsageError = 2;
  const MaxLevelBytes = 1 << 20;
  // A file that does not come within this time is a failure, not a black
  // page; a test may ask for less with fetch-timeout=SECONDS.
  const fetchSeconds = Number(query.get('fetch-timeout')) > 0 ? Number(query.get('fetch-timeout')) : 30;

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

  // A name for the engine's file system: no folder, no name of dots alone.
  function fileName(url) {
    const name = url.split(/[?#]/)[0].split('/').pop();
    return name.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\./, '_') || 'script';
  }

  // Puts a file from the site (or elsewhere) into the engine's working
  // directory. '' when it is there, else the line that says why not, naming
  // the address and the answer.
  async function fetchInto(url, path) {
    const address = new URL(url, location.href).href;
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), fetchSeconds * 1000);
    try {
      const response = await fetch(address, { signal: stop.signal });
      if (!response.ok) {
        return `roomwalk: ${address} cannot be fetched: HTTP ${response.status} ${response.statusText}`.trimEnd();
      }
      engine.FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
      return '';
    } catch (error) {
      if (stop.signal.aborted) return `roomwalk: ${address} cannot be fetched: no answer within ${fetchSeconds} s`;
      return `roomwalk: ${address} cannot be fetched: no answer that the page may read (the network failed, ` +
        'or the server does not allow this site to read it: CORS)';
    } finally {
      clearTimeout(timer);
    }
  }

  function makeFolder(path) {
    try { engine.FS.mkdir(path); } catch (error) { /* already there */ }
  }

  // The files and parameters of the run, or the line and exit code of the
  // first failure.
  async function prepareRun() {
    const parameters = [];
    const missing = (await Promise.all(['MYWALLS.DAT', 'GAMEPAL.DAT']
      .map((name) => fetchInto('data/' + name, '/' + name)))).find((problem) => problem);
    if (missing) return { error: missing, code: DataFileError };
    if (query.has('level')) {
      const name = query.get('level');
      if (!PlainName.test(name)) {
        return { error: `roomwalk: a level name is letters, digits, - and _ (got '${name}')`, code: UsageError };
      }
      makeFolder('/levels');
      const problem = await fetchInto(`levels/${name}.level`, `/levels/${name}.level`);
      if (problem) return { error: problem, code: DataFileError };
      parameters.push(['level', `levels/${name}.level`]);
    }
    if (query.has('script')) {
      // An empty one is refused by the engine as the command line's is.
      const url = query.get('script');
      const path = url ? 'scripts/' + fileName(url) : '';
      makeFolder('/scripts');
      const problem = url ? await fetchInto(url, '/' + path) : '';
      if (problem) return { error: problem, code: UsageError };
      parameters.push(['script', path]);
    }
    for (const name of ['frames', 'ticks-per-pass']) {
      if (query.has(name)) parameters.push([name, query.get(name)]);
    }
    return { parameters };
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
    let at = 0;
    try {
      at = engine._roomwalkWebLastFrame();
    } catch (error) {
      // An engine that stopped has no frame to give.
    }
    window.roomwalkExitCode = code;
    window.roomwalkConsole = transcript;
    window.roomwalkStatus = statusLines;
    window.roomwalkFrame = at ? engine.HEAPU8.slice(at, at + 64000) : new Uint8Array(64000);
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
    if (passes) drawPicture();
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
    if (refused) finish(refused);
    // As the window's title: the level's title when it has one.
    const title = engine.UTF8ToString(engine._roomwalkWebLevelTitle());
    document.title = title ? `roomwalk - ${title}` : 'roomwalk';
    if (!running) return;
    if (!testRun) canvas.focus();
    const thisRun = ++run;
    requestAnimationFrame(() => frame(thisRun));
  }

  // A line over the picture that leaves the run as it is.
  function notice(text) {
    noticeView.textContent = text;
    noticeView.hidden = false;
  }

  async function runDroppedLevel(file) {
    const name = fileName(file.name);
    // Refused before it is read, and before the run under way is given up.
    if (file.size > MaxLevelBytes) {
      notice(`roomwalk: ${file.name} is no level file: it is larger than the 1 MiB that a level file may hold`);
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      notice(`roomwalk: ${file.name} cannot be read: ${error.message}`);
      return;
    }
    noticeView.hidden = true;
    // The run under way is abandoned: the next start resets the whole engine.
    running = false;
    if (document.pointerLockElement) document.exitPointerLock();
    makeFolder('/dropped');
    engine.FS.writeFile('/dropped/' + name, bytes);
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
  window.roomwalkDone = false;
  window.roomwalkStatusLine = () => (engine ? engine.UTF8ToString(engine._roomwalkWebStatusLine()) : '');

  createRoomwalk({
    page: pageHooks,
    print: (line) => { transcript += line + '\n'; },
    printErr: (line) => { errors += line + '\n'; },
    // The engine stopped (out of memory, a fault): the run ends with a line.
    onAbort: (what) => {
      errors += `roomwalk: the engine stopped: ${what}\n`;
      if (engine) finish(DataFileError);
    },
  }).then(async (instance) => {
    engine = instance;
    const prepared = await prepareRun();
    if (prepared.error) {
      errors = prepared.error + '\n';
      finish(prepared.code);
      return;
    }
    runParameters = prepared.parameters;
    start();
  });
})();
