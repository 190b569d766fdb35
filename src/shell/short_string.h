// A length-prefixed string of at most 255 characters in a fixed buffer, so
// that composing the status line every pass allocates nothing.
#pragma once
#include <cstdint>
#include <string_view>

struct ShortString {
  static constexpr int Capacity = 255;

  uint8_t Length = 0;
  char Chars[Capacity];

  std::string_view View() const { return {Chars, Length}; }
  void Clear() { Length = 0; }
  ShortString& Append(std::string_view text) {
    for (char c : text) {
      if (Length == Capacity) break;
      Chars[Length++] = c;
    }
    return *this;
  }
  ShortString& Append(const ShortString& other) { return Append(other.View()); }
};
