// One run of a floor or ceiling row, along the frame, and the portable loop
// that draws it: the yardstick of every other loop.
#pragma once
#include <cstdint>

// Pixel k of the run (k < Count), Pixel[k * Step], shows Shade[Page[TexelOffset(U - k * B,
// V + k * A)]], the coordinates wrapping at 16 bits, with Shift fraction bits.
struct SpanRun {
  uint8_t* Pixel;  // the first pixel
  int Step;        // 1 in the frame; a column's length where the view is held by columns
  int Count;
  uint16_t U;
  uint16_t V;
  uint16_t A;
  uint16_t B;
  const uint8_t* Shade;  // the shade row; 256 bytes readable
  const uint8_t* Page;   // the texture page, 4096 bytes
  int Shift;
};

void DrawSpanRunPortable(const SpanRun& run);
