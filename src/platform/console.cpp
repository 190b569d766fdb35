#include "platform/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/exit_chain.h"
#include "platform/exit_codes.h"
#include "platform/machine.h"

// A console that cannot be written (a full disk, a closed pipe) ends the run
// at the first failed write: its output would be lost without a word.
void ConsoleWrite(Machine& m, std::string_view text) {
  ConsoleState& console = m.Console;
  if (console.Failed) return;
  if (console.Silent) {
    console.Transcript.append(text);
    return;
  }
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    console.Transcript.append(text);
    return;
  }
  console.Failed = true;
  std::fprintf(stderr, "roomwalk: cannot write to standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
  Halt(m, OutputErrorCode);
}

void ConsoleWriteInt(Machine& m, int32_t value) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(value));
  ConsoleWrite(m, std::string_view(digits, static_cast<size_t>(n)));
}

void ConsoleWriteFixed2(Machine& m, double value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.2f", value);
  ConsoleWrite(m, std::string_view(text, static_cast<size_t>(n)));
}

void ConsoleLineEnd(Machine& m) { ConsoleWrite(m, ConsoleLineEndText); }

void ConsoleWriteLine(Machine& m, std::string_view text) {
  ConsoleWrite(m, text);
  ConsoleLineEnd(m);
}
