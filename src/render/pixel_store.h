// Where the renderer stores the view's pixels: in the frame itself, or in a
// buffer that holds the view's rows column by column, so that a wall's
// slice, drawn down a column, is one run of bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/frame.h"

struct PixelStore {
  uint8_t* Bytes = nullptr;
  ptrdiff_t RowStep = 0;  // from a pixel to the one below it
  ptrdiff_t ColStep = 1;  // to the one on its right
  ptrdiff_t Origin = 0;   // where pixel (0, 0) would be: it need not be stored

  uint8_t* At(int col, int row) const { return Bytes + (Origin + row * RowStep + col * ColStep); }
};

inline PixelStore FrameStore(const Frame& frame) { return {frame.Pixels, frame.Stride, 1, 0}; }
