// The text console: standard output, with the host's line end (LF here; CR LF
// where that is the convention). Every write reaches the terminal at once, so
// progress dots show as they are written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Machine;

struct ConsoleState {
  std::string Transcript;  // everything written since the run started
  bool Failed = false;
  bool Silent = false;  // a machine that no one watches: the transcript alone
};

void ConsoleWrite(Machine& m, std::string_view text);
void ConsoleWriteInt(Machine& m, int32_t value);
void ConsoleWriteFixed2(Machine& m, double value);  // fixed point, exactly two decimals
#ifdef _WIN32
inline constexpr char ConsoleLineEndText[] = "\r\n";
#else
inline constexpr char ConsoleLineEndText[] = "\n";
#endif

void ConsoleLineEnd(Machine& m);
void ConsoleWriteLine(Machine& m, std::string_view text);
