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
  let notes = '';  // said before the run starts, such as a level's set not found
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

  // Puts a file from the site into the engine's working directory. A file
  // that cannot be fetched is left out: the engine then says what it misses.
  async function fetchInto(url, path) {
    try {
      const response = await fetch(url);
      if (!response.ok) return;
      engine.FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      // Left out, as above.
    }
  }

  function makeFolder(path) {
    try { engine.FS.mkdir(path); } catch (error) { /* already there */ }
  }

  // Puts a texture set of the site in the engine's working directory; false
  // when the site has no such set.
  async function loadTextureSet(name) {
    const files = await Promise.all(['MYWALLS.DAT', 'GAMEPAL.DAT'].map(async (file) => {
      try {
        const response = await fetch(`textures/${name}/${file}`);
        return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
      } catch (error) {
        return null;
      }
    }));
    if (files.includes(null)) return false;
    engine.FS.writeFile('/MYWALLS.DAT', files[0]);
    engine.FS.writeFile('/GAMEPAL.DAT', files[1]);
    try { engine.FS.unlink('/SHADES.DAT'); } catch (error) { /* none built yet */ }
    return true;
  }

  // The set that ?textures= names, else the one that the level's textures
  // line names when the site has it, else the generated one. Returns an
  // error for a bad ?textures=.
  async function chooseTextures(levelPath) {
    notes = '';
    if (query.has('textures')) {
      const name = query.get('textures');
      if (!PlainName.test(name)) return `roomwalk: a texture set's name is letters, digits, - and _ (got '${name}')`;
      if (!await loadTextureSet(name)) return `roomwalk: this site has no texture set '${name}'`;
      return null;
    }
    const named = levelPath
      ? engine.UTF8ToString(engine.ccall('roomwalkWebLevelTextures', 'number', ['string'], [levelPath])) : '';
    if (named && await loadTextureSet(named)) return null;
    if (named) {
      notes = `roomwalk: ${levelPath}: the texture set '${named}' that the level names is not on this site;` +
        ' running on with classic\n';
    }
    await loadTextureSet('classic');
    return null;
  }

  // A level's title as its file gives it, for the name of a shared level.
  function titleOf(text) {
    const line = /^title[ \t]+([^#\n]*)/m.exec(text);
    const title = line ? line[1].trim().replace(/[^ -~]|\//g, '_') : '';
    return title || 'level';
  }

  async function prepareRun() {
    const parameters = [];
    const shared = roomwalkShareLink.dataIn(location.hash);
    let levelPath = null;
    if (shared !== null) {
      let text;
      try {
        text = await roomwalkShareLink.decode(shared);
      } catch (error) {
        return { error: 'roomwalk: the level in the address (#level=) cannot be read: it is cut or damaged', code: 1 };
      }
      makeFolder('/shared');
      levelPath = `shared/${titleOf(text)}`;
      engine.FS.writeFile('/' + levelPath, text);
    } else if (query.has('level')) {
      const name = query.get('level');
      if (!PlainName.test(name)) {
        return { error: `roomwalk: a level name is letters, digits, - and _ (got '${name}')` };
      }
      makeFolder('/levels');
      await fetchInto(`levels/${name}.level`, `/levels/${name}.level`);
      levelPath = `levels/${name}.level`;
    }
    if (levelPath) parameters.push(['level', levelPath]);
    const refused = await chooseTextures(levelPath);
    if (refused) return { error: refused };
    if (query.has('script')) {
      const url = query.get('script');
      const path = 'scripts/' + fileName(url);
      makeFolder('/scripts');
      await fetchInto(url, '/' + path);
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
    const at = engine._roomwalkWebLastFrame();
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
    errors = notes;
    // Said in the header too, as the run goes on.
    const notice = document.getElementById('notice');
    notice.textContent = notes.trim();
    notice.hidden = notes === '';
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

  async function runDroppedLevel(file) {
    // A run under way is abandoned: the next start resets the whole engine.
    running = false;
    if (document.pointerLockElement) document.exitPointerLock();
    const name = fileName(file.name);
    const bytes = new Uint8Array(await file.arrayBuffer());
    makeFolder('/dropped');
    engine.FS.writeFile('/dropped/' + name, bytes);
    runParameters = [['level', 'dropped/' + name]];
    const refused = await chooseTextures('dropped/' + name);
    if (refused) {
      errors = refused + '\n';
      finish(2);
      return;
    }
    start();
    offerShareLink(new TextDecoder().decode(bytes));
  }

  // A link to this page that holds the dropped level itself; a click copies it.
  async function offerShareLink(text) {
    const share = document.getElementById('share');
    try {
      share.href = await roomwalkShareLink.link(location.href, text);
      share.hidden = false;
    } catch (error) {
      share.hidden = true;  // a browser without CompressionStream
    }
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
    menu.addEventListener('change', () => openChoice('level', menu.value));
  }

  // A choice of the menus opens the page on it, keeping the other choice.
  function openChoice(name, value) {
    const choice = new URLSearchParams();
    for (const kept of ['level', 'textures']) {
      const chosen = kept === name ? value : query.get(kept);
      if (chosen) choice.set(kept, chosen);
    }
    const search = choice.toString();
    location.href = location.pathname + (search ? '?' + search : '');
  }

  // The texture set menu: the site's sets; without a choice, the level's own.
  async function fillTexturesMenu() {
    const menu = document.getElementById('textures');
    try {
      const response = await fetch('textures/names.txt');
      if (!response.ok) return;
      for (const name of (await response.text()).split('\n')) {
        if (PlainName.test(name)) menu.add(new Option(name, name));
      }
    } catch (error) {
      return;
    }
    menu.value = query.get('textures') || '';
    menu.addEventListener('change', () => openChoice('textures', menu.value));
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
  fillTexturesMenu();
  document.getElementById('share').addEventListener('click', (event) => {
    if (!navigator.clipboard) return;  // the link then opens as links do
    event.preventDefault();
    const share = event.currentTarget;
    navigator.clipboard.writeText(share.href).then(() => { share.textContent = 'Link copied'; }, () => {});
  });
  window.roomwalkDone = false;
  // For the touch controls: a held pointer's motion, in pixels.
  window.roomwalkTouchMotion = (dx, dy) => { if (engine && running) engine._roomwalkWebTouchMotion(dx, dy); };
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
      finish(prepared.code || 2);
      return;
    }
    runParameters = prepared.parameters;
    start();
  });
})();
