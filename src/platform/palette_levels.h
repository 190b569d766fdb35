// The palette's colour levels: 6 bits each, as the display's registers take
// them, shown on today's 8-bit displays and pictures.
#pragma once
#include <cstdint>

// A 6-bit palette intensity as an 8-bit one (only the low six bits count).
inline uint8_t Intensity8(uint8_t sixBit) {
  const uint8_t v = sixBit & 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}
