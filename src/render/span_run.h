// One run of a floor or ceiling row, along the frame: the pixel loops of the
// spans, portable and vector, all giving the same bytes.
#pragma once
#include <cstdint>

#include "render/pixel_path.h"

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
// Only called where PixelPathRuns, on a run whose Step is 1.
void DrawSpanRunAvx512Vbmi(const SpanRun& run);

// Shorter runs are not worth the vector set-up. A run a column's length
// apart is not worth it at all: its gathered texels would still be stored
// one at a time.
constexpr int VectorRunPixels = 32;

inline void DrawSpanRun(const SpanRun& run, PixelPath path) {
  if (path == PixelPath::Avx512Vbmi && run.Count >= VectorRunPixels && run.Step == 1)
    DrawSpanRunAvx512Vbmi(run);
  else
    DrawSpanRunPortable(run);
}
