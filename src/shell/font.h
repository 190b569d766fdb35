#pragma once
#include <cstdint>

// 256 glyphs of 8 bytes: rows 0..6 top to bottom, then the width byte.
extern const uint8_t Font[256][8];

inline int GlyphAdvance(uint8_t code) { return Font[code][7] & 0x7F; }
