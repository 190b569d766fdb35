// The wall slices' loops in WebAssembly's vector instructions. A short
// slice: the portable loop's eight texture rows side by side, with the shift
// count built in, one loop for each count a screen has (given a count that is
// only known when the loop runs, the compiler shifts each lane on its own, a
// lane at a time). A longer one that shows no more texture rows than it has
// rows: the texture rows it shows shaded once, a lookup each, and then 16
// rows at a time picked from the four registers that hold the shaded column
// by byte shuffles.
#pragma once

#include "render/slice_column_portable.h"

// From this many rows a slice is drawn from its shaded column (fewer, or
// more, measured the same).
constexpr int ShadedColumnRows = 32;

// Only called where PixelPathRuns, on a slice of ShadedColumnRows or more.
void DrawShadedColumnSimd128(const SliceColumn& slice);

// How many texture rows the slice shows, from its first one on: at most the
// column's 64. The coordinate wraps at 2^16, a whole number of columns.
inline int SpannedRows(const SliceColumn& slice) {
  const uint32_t reach = (slice.V & ((1u << slice.Shift) - 1)) + uint32_t{slice.VStep} * (slice.Count - 1);
  const uint32_t rows = (reach >> slice.Shift) + 1;
  return rows < 64 ? static_cast<int>(rows) : 64;
}

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

template <uint32_t Shift>
[[gnu::always_inline]] inline void DrawSliceColumnShifted(const SliceColumn& slice) {
  const uint8_t* texels = slice.Texels;
  const uint8_t* shade = slice.Shade;
  const int stride = slice.Stride;
  const uint16_t vstep = slice.VStep;
  const v128_t mask = wasm_i16x8_splat(63);
  uint8_t* pixel = slice.Pixel;
  int count = slice.Count;
  v128_t lanes = wasm_i16x8_add(
      wasm_i16x8_splat(static_cast<int16_t>(slice.V)),
      wasm_i16x8_mul(wasm_i16x8_make(0, 1, 2, 3, 4, 5, 6, 7), wasm_i16x8_splat(static_cast<int16_t>(vstep))));
  const auto eight = [&](v128_t rows) {
    alignas(16) uint16_t row[8];
    wasm_v128_store(row, rows);
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) pixel[k * stride] = shade[texels[row[k]]];
  };
  if (count >= 8) {
    const v128_t blockStep = wasm_i16x8_splat(static_cast<int16_t>(8 * vstep));
    for (;;) {
      eight(wasm_v128_and(wasm_u16x8_shr(lanes, Shift), mask));
      count -= 8;
      if (count <= 0) return;
      lanes = wasm_i16x8_add(lanes, blockStep);
      pixel += 8 * stride;
      if (count < 8) {
        // The last block ends on the slice's last row, as the portable
        // loop's does.
        const int back = 8 - count;
        lanes = wasm_i16x8_sub(lanes, wasm_i16x8_splat(static_cast<int16_t>(back * vstep)));
        pixel -= back * stride;
        count = 8;
      }
    }
  }
  alignas(16) uint16_t row[8];
  wasm_v128_store(row, wasm_v128_and(wasm_u16x8_shr(lanes, Shift), mask));
#pragma GCC unroll 7
  for (int k = 0; k < 7; ++k) {
    if (k == count) break;
    pixel[k * stride] = shade[texels[row[k]]];
  }
}

[[gnu::always_inline]] inline void DrawSliceColumnSimd128(const SliceColumn& slice) {
  if (slice.Count >= ShadedColumnRows && SpannedRows(slice) <= slice.Count) return DrawShadedColumnSimd128(slice);
  switch (slice.Shift) {
    case 8:
      return DrawSliceColumnShifted<8>(slice);
    case 9:
      return DrawSliceColumnShifted<9>(slice);
    case 10:
      return DrawSliceColumnShifted<10>(slice);
    default:
      return DrawSliceColumnPortable(slice);
  }
}

#else

// Not WebAssembly: never chosen, since PixelPathRuns says so.
inline void DrawSliceColumnSimd128(const SliceColumn& slice) { DrawSliceColumnPortable(slice); }

#endif
