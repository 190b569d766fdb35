// One column of a wall slice drawn by the loop of the pixel path: every loop
// gives the same bytes.
#pragma once

#include "render/pixel_path.h"
#include "render/slice_column_avx512.h"
#include "render/slice_column_portable.h"
#include "render/slice_column_simd128.h"

// Shorter slices are not worth the vector set-up. The portable loops are
// built into the caller's column loop: a call costs more than a short slice.
constexpr int VectorSliceRows = 64;
// Where the column's rows lie next to each other, the vector loop stores 64
// at once, and pays from far fewer.
constexpr int VectorColumnRows = 8;

[[gnu::always_inline]] inline void DrawSliceColumn(const SliceColumn& slice, PixelPath path) {
  if (path == PixelPath::Avx512Vbmi && slice.Count >= (slice.Stride == 1 ? VectorColumnRows : VectorSliceRows))
    DrawSliceColumnAvx512Vbmi(slice);
  else if (path == PixelPath::Simd128)
    DrawSliceColumnSimd128(slice);
  else
    DrawSliceColumnPortable(slice);
}
