#include "platform/exit_chain.h"

#include <cstdio>

#include "platform/console.h"

ExitProc ExitChain = nullptr;

namespace {

struct RunEnd {
  bool Ended = false;
  int Code = 0;
};
RunEnd TheEnd;

void RunExitChain() {
  while (ExitChain != nullptr) {
    const ExitProc head = ExitChain;
    ExitChain = nullptr;
    head();
  }
}

}  // namespace

void Halt(int code) {
  if (TheEnd.Ended) return;
  RunExitChain();
  std::fflush(stdout);
  TheEnd = {true, code};
}

void RunError(int code, uint16_t segment, uint16_t offset) {
  if (TheEnd.Ended) return;
  RunExitChain();
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.", code, segment, offset);
  ConsoleWriteLine(line);
  TheEnd = {true, code};
}

bool RunHasEnded() { return TheEnd.Ended; }
int RunExitCode() { return TheEnd.Code; }

void ResetExitChain() {
  ExitChain = nullptr;
  TheEnd = {};
}
