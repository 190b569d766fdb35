//# allFunctionsCalledOnLoad
// Starts the engine's module as soon as its loader has run, rather than once
// the page's module scripts have been fetched and evaluated: the module's
// compiling then overlaps the rest of the page's loading. The first
// EngineRunner that loads takes it (engine_runner.js) and fills in its
// settings, which the module reads only once a run says something.
// The first line, in each of the player page's scripts, asks the browser to
// compile the script's functions while it fetches it, rather than each at
// its first call on the way to the first frame.
'use strict';

(() => {
  if (typeof window.createRoomwalk !== 'function') return;  // the runner says why, as it loads
  const settings = { page: {}, print: (line) => settings.printLine(line), printErr: (line) => settings.printErrLine(line) };
  settings.printLine = (line) => console.log(line);
  settings.printErrLine = (line) => console.warn(line);
  // Marks on the way to the first frame, for the browser's performance
  // tools (bench/web/first_frame_trace.mjs prints them).
  performance.mark('roomwalk-loader-called');
  window.roomwalkStartedModule = { settings, ready: window.createRoomwalk(settings) };
  performance.mark('roomwalk-loader-returned');
  window.roomwalkStartedModule.ready.then(() => performance.mark('roomwalk-module-ready'), () => {});
  // A module that fails to start is the runner's to report, not the page's.
  window.roomwalkStartedModule.ready.catch(() => {});
})();
