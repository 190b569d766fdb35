// One column of a wall slice, down the frame, and the portable loop that
// draws it: the yardstick of every other loop.
#pragma once
#include <cstdint>

#include "render/texel_lanes.h"

// Row k of the column (k < Count) shows Shade[Texels[((V + k * VStep) mod
// 2^16 >> Shift) & 63]].
struct SliceColumn {
  uint8_t* Pixel;  // the first row's pixel
  int Stride;
  int Count;
  uint16_t V;
  uint16_t VStep;
  int Shift;
  const uint8_t* Texels;  // the texture's column, 64 bytes
  const uint8_t* Shade;   // the shade row; 256 bytes readable
};

// Eight rows at a time, their texture rows computed side by side.
[[gnu::always_inline]] inline void DrawSliceColumnPortable(const SliceColumn& slice) {
  const uint8_t* texels = slice.Texels;
  const uint8_t* shade = slice.Shade;
  const int stride = slice.Stride;
  const int shift = slice.Shift;
  const uint16_t vstep = slice.VStep;
  uint8_t* pixel = slice.Pixel;
  int count = slice.Count;
  TexelLanes lanes = slice.V + LaneNumbers * vstep;
  if (count >= 8) {
    for (;;) {
      const TexelLanes row = (lanes >> shift) & 63;
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) pixel[k * stride] = shade[texels[row[k]]];
      count -= 8;
      if (count <= 0) return;
      lanes += static_cast<uint16_t>(8 * vstep);
      pixel += 8 * stride;
      if (count < 8) {
        // The last block ends on the slice's last row and repaints a few
        // rows with the colours they already have: no branch per row.
        const int back = 8 - count;
        lanes -= static_cast<uint16_t>(back * vstep);
        pixel -= back * stride;
        count = 8;
      }
    }
  }
  // A short slice: unrolled, a test and the two lookups each.
  const TexelLanes row = (lanes >> shift) & 63;
#pragma GCC unroll 7
  for (int k = 0; k < 7; ++k) {
    if (k == count) break;
    pixel[k * stride] = shade[texels[row[k]]];
  }
}
