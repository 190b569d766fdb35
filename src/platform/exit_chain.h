// How a run ends: through Halt, which first runs the exit chain and then
// records the exit code. The run is over from then on; the host's loop sees
// it after the pass and hands the code to main, which alone ends the process.
#pragma once
#include <cstdint>

struct Machine;

// A procedure of the exit chain.
using ExitProc = void (*)(Machine&);

struct ExitState {
  // Head of the chain. A procedure joins by saving the head and making itself
  // the head; Halt clears the head before each call, so a procedure that
  // wants the chain to go on puts back the head it saved.
  ExitProc ExitChain = nullptr;
  bool Ended = false;
  int Code = 0;
};

// Runs the exit chain, flushes standard output and ends the run with the code.
// A run that has ended stays ended: a later Halt changes nothing.
void Halt(Machine& m, int code);

// The exit chain's procedures, last joined first, and the chain left empty.
void RunExitChain(Machine& m);

// The run is over, with the code; it stays so.
void EndRun(Machine& m, int code);

// Whether Halt or RunError has ended the run, and with which code.
bool RunHasEnded(const Machine& m);
int RunExitCode(const Machine& m);
