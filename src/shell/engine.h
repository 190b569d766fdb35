// The engine as a platform drives it: start a run, step it one pass at a
// time, finish it. The loop belongs to the platform (a paced window, the
// headless run, a browser's animation frames); nothing in the engine ends the
// process, every end of a run comes back here as a result for main to return.
#pragma once
#include <string>

struct RunOutcome {
  int ExitCode = 0;         // as platform/exit_codes.h lists them; 203 for a heap too small
  std::string ConsoleText;  // all that the run wrote to the console, already shown
};

// Puts every subsystem back to its state at program start. StartUp does it
// first, so that runs can follow one another in one process.
void ResetEngine();

// The start-up sequence on a reset engine. False when the run ended in it
// (a data file or the heap): then go straight to ShutDown.
bool StartUp();

// One pass of the main loop. False once the run is over: the quit request
// was seen at the end of the pass, or the emergency exit ended it inside.
bool RunPass();

// The shutdown sequence, unless the run has ended already, and how it ended.
RunOutcome ShutDown();

// StartUp, RunPass until it says stop, ShutDown: for a platform that loops
// by itself.
RunOutcome RunProgram();
