// Numbers given as whole words, on the command line and in input scripts: a
// word with anything after the number is not a number.
#pragma once
#include <charconv>
#include <string_view>
#include <type_traits>

template <typename T>
requires std::is_integral_v<T>
bool ParseNumber(std::string_view word, T& value, int base = 10) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
  return !word.empty() && ec == std::errc() && ptr == end;
}

// Only the window's options read reals; the browser build's library has no
// floating-point from_chars, and needs none.
#if defined(__cpp_lib_to_chars)
inline bool ParseNumber(std::string_view word, double& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return !word.empty() && ec == std::errc() && ptr == end;
}
#endif
