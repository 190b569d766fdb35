#include "platform/console.h"

#include <cstdio>

void ConsoleWrite(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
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

void ConsoleLineEnd() { ConsoleWrite("\r\n"); }

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleLineEnd();
}
