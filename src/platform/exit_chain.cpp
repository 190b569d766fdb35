#include "platform/exit_chain.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/platform.h"

ExitProc ExitChain = nullptr;

namespace {

void RunExitChain() {
  while (ExitChain != nullptr) {
    const ExitProc head = ExitChain;
    ExitChain = nullptr;
    head();
  }
}

}  // namespace

namespace {

[[noreturn]] void EndProcess(int code) {
  std::fflush(stdout);
  ThePlatform().EndProcess(code);
  std::abort();  // a platform's EndProcess does not return
}

}  // namespace

void Halt(int code) {
  RunExitChain();
  EndProcess(code);
}

void RunError(int code, uint16_t segment, uint16_t offset) {
  RunExitChain();
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.", code, segment, offset);
  ConsoleWriteLine(line);
  EndProcess(code);
}

void ResetExitChain() { ExitChain = nullptr; }
