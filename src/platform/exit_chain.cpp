#include "platform/exit_chain.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/machine.h"

namespace {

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

}  // namespace

void Halt(Machine& m, int code) {
  if (m.Exit.Ended) return;
  RunExitChain(m);
  std::fflush(stdout);
  EndRun(m, code);
}

void RunError(Machine& m, int code, uint16_t segment, uint16_t offset) {
  if (m.Exit.Ended) return;
  RunExitChain(m);
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.", code, segment, offset);
  ConsoleWriteLine(m, line);
  EndRun(m, code);
}

bool RunHasEnded(const Machine& m) { return m.Exit.Ended; }
int RunExitCode(const Machine& m) { return m.Exit.Code; }
