// One column of a wall slice, down the frame: the pixel loops of the walls,
// portable and vector, all giving the same bytes.
#pragma once
#include <cstdint>

#include "render/pixel_path.h"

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

void DrawSliceColumn(const SliceColumn& slice, PixelPath path);

// The portable loops, and the vector ones (only called where PixelPathRuns).
void DrawSliceColumnPortable(const SliceColumn& slice);
void DrawSliceColumnAvx512Vbmi(const SliceColumn& slice);
