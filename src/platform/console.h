// The text console: standard output, with CR LF line ends. Every write reaches
// the terminal at once, so progress dots show as they are written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

void ConsoleWrite(std::string_view text);
void ConsoleWriteInt(int32_t value);
void ConsoleWriteFixed2(double value);  // fixed point, exactly two decimals
void ConsoleLineEnd();
void ConsoleWriteLine(std::string_view text);

// Everything written since the run started, for a platform that shows the
// console's text itself.
const std::string& ConsoleTranscript();
void ResetConsole();
