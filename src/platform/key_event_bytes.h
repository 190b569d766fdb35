// The bytes a PC keyboard sends for one key event in scan code set 1; the
// window and the page both make them for the keyboard handler.
#pragma once
#include <cstdint>

constexpr int MaxKeyEventBytes = 2;

// The key's code on a press (a held key's repeats are presses again), the
// code plus 128 on a release, each after E0h for an extended key; returns
// how many bytes it wrote.
inline int KeyEventBytes(uint8_t code, bool extended, bool pressed, uint8_t out[MaxKeyEventBytes]) {
  constexpr uint8_t ExtendedPrefix = 0xE0;
  constexpr uint8_t ReleaseBit = 0x80;
  int count = 0;
  if (extended) out[count++] = ExtendedPrefix;
  out[count++] = pressed ? code : static_cast<uint8_t>(code | ReleaseBit);
  return count;
}
