/*
 * Halt runs the chain before EndRun sets Ended, so the chain's procedures still see a live run,
 * and a repeated Halt returns at once.
 */
#include "platform/exit_chain.h"

#include <cstdio>

#include "platform/machine.h"

void RunExitChain(Machine& m) {
  while (m.Exit.ExitChain != nullptr) {
    const ExitProc head = m.Exit.ExitChain;
    m.Exit.ExitChain = nullptr;
    head(m);
  }
}

void EndRun(Machine& m, int code) {
  m.Exit.Ended = true;
  m.Exit.Code = code;
}

void Halt(Machine& m, int code) {
  if (m.Exit.Ended) return;
  RunExitChain(m);
  std::fflush(stdout);
  EndRun(m, code);
}

bool RunHasEnded(const Machine& m) { return m.Exit.Ended; }
int RunExitCode(const Machine& m) { return m.Exit.Code; }
