// Text from outside (a file's name, a level's title) as it may be printed on
// a terminal: a control byte would colour the terminal, move its cursor or
// split a line, so each one is shown as \xNN instead.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

inline std::string PrintableText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}
