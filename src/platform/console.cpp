#include "platform/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/exit_chain.h"
#include "platform/exit_codes.h"

namespace {

struct ConsoleState {
  std::string Transcript;
  bool Failed = false;
};
ConsoleState Console;

}  // namespace

// A console that cannot be written (a full disk, a closed pipe) ends the run
// at the first failed write: its output would be lost without a word.
void ConsoleWrite(std::string_view text) {
  if (Console.Failed) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    Console.Transcript.append(text);
    return;
  }
  Console.Failed = true;
  std::fprintf(stderr, "roomwalk: cannot write to standard output: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  Halt(OutputErrorCode);
}

void ConsoleWriteInt(int32_t value) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(value));
  ConsoleWrite(std::string_view(digits, static_cast<size_t>(n)));
}

void ConsoleWriteFixed2(double value) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.2f", value);
  ConsoleWrite(std::string_view(text, static_cast<size_t>(n)));
}

void ConsoleLineEnd() { ConsoleWrite(ConsoleLineEndText); }

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleLineEnd();
}

const std::string& ConsoleTranscript() { return Console.Transcript; }

void ResetConsole() {
  Console.Transcript.clear();
  Console.Failed = false;
}
