// The text console: standard output, with the host's line end (LF here; CR LF
// where that is the convention). Every write reaches the terminal at once, so
// progress dots show as they are written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

void ConsoleWrite(std::string_view text);
void ConsoleWriteInt(int32_t value);
void ConsoleWriteFixed2(double value);  // fixed point, exactly two decimals
#ifdef _WIN32
constexpr std::string_view ConsoleLineEndText = "\r\n";
#else
constexpr std::string_view ConsoleLineEndText = "\n";
#endif

void ConsoleLineEnd();
void ConsoleWriteLine(std::string_view text);

// Everything written since the run started, for a platform that shows the
// console's text itself.
const std::string& ConsoleTranscript();
void ResetConsole();
