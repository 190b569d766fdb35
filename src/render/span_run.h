// One run of a floor or ceiling row drawn by the loop of the pixel path:
// every loop gives the same bytes.
#pragma once

#include "render/pixel_path.h"
#include "render/span_run_avx512.h"
#include "render/span_run_portable.h"
#include "render/span_run_simd128.h"

// Shorter runs are not worth the vector set-up. A run a column's length
// apart is not worth it at all: its gathered texels would still be stored
// one at a time.
constexpr int VectorRunPixels = 32;

inline void DrawSpanRun(const SpanRun& run, PixelPath path) {
  if (path == PixelPath::Avx512Vbmi && run.Count >= VectorRunPixels && run.Step == 1)
    DrawSpanRunAvx512Vbmi(run);
  else if (path == PixelPath::Simd128)
    DrawSpanRunSimd128(run);
  else
    DrawSpanRunPortable(run);
}
