// A long wall slice 16 rows at a time: the texture rows it shows shaded
// once, the shaded column held in four registers, and each block's 16
// texture rows, packed to bytes, pick their colours from them by four byte
// shuffles, each of which leaves 0 where a row lies outside its 16 (a
// shuffle's index of 16 or more gives 0), the four or'd together.
#include "render/slice_column_simd128.h"

#if defined(__wasm_simd128__)

namespace {

template <uint32_t Shift, bool Columns>
void DrawShaded(const SliceColumn& slice) {
  alignas(16) uint8_t shaded[64] = {};
  const int rows = SpannedRows(slice);
  const int first = (slice.V >> Shift) & 63;
  for (int k = 0; k < rows; ++k) {
    const int i = (first + k) & 63;
    shaded[i] = slice.Shade[slice.Texels[i]];
  }
  const v128_t part0 = wasm_v128_load(shaded), part1 = wasm_v128_load(shaded + 16);
  const v128_t part2 = wasm_v128_load(shaded + 32), part3 = wasm_v128_load(shaded + 48);
  const uint16_t vstep = slice.VStep;
  const v128_t mask = wasm_i16x8_splat(63);
  v128_t low = wasm_i16x8_add(
      wasm_i16x8_splat(static_cast<int16_t>(slice.V)),
      wasm_i16x8_mul(wasm_i16x8_make(0, 1, 2, 3, 4, 5, 6, 7), wasm_i16x8_splat(static_cast<int16_t>(vstep))));
  v128_t high = wasm_i16x8_add(low, wasm_i16x8_splat(static_cast<int16_t>(8 * vstep)));
  const v128_t blockStep = wasm_i16x8_splat(static_cast<int16_t>(16 * vstep));
  const int stride = slice.Stride;
  uint8_t* pixel = slice.Pixel;
  for (int count = slice.Count;;) {
    const v128_t rows = wasm_u8x16_narrow_i16x8(wasm_v128_and(wasm_u16x8_shr(low, Shift), mask),
                                                wasm_v128_and(wasm_u16x8_shr(high, Shift), mask));
    const v128_t colours =
        wasm_v128_or(wasm_v128_or(wasm_i8x16_swizzle(part0, rows),
                                  wasm_i8x16_swizzle(part1, wasm_i8x16_sub(rows, wasm_i8x16_splat(16)))),
                     wasm_v128_or(wasm_i8x16_swizzle(part2, wasm_i8x16_sub(rows, wasm_i8x16_splat(32))),
                                  wasm_i8x16_swizzle(part3, wasm_i8x16_sub(rows, wasm_i8x16_splat(48)))));
    if constexpr (Columns) {
      wasm_v128_store(pixel, colours);
    } else {
      wasm_v128_store8_lane(pixel, colours, 0);
      wasm_v128_store8_lane(pixel + stride, colours, 1);
      wasm_v128_store8_lane(pixel + 2 * stride, colours, 2);
      wasm_v128_store8_lane(pixel + 3 * stride, colours, 3);
      wasm_v128_store8_lane(pixel + 4 * stride, colours, 4);
      wasm_v128_store8_lane(pixel + 5 * stride, colours, 5);
      wasm_v128_store8_lane(pixel + 6 * stride, colours, 6);
      wasm_v128_store8_lane(pixel + 7 * stride, colours, 7);
      wasm_v128_store8_lane(pixel + 8 * stride, colours, 8);
      wasm_v128_store8_lane(pixel + 9 * stride, colours, 9);
      wasm_v128_store8_lane(pixel + 10 * stride, colours, 10);
      wasm_v128_store8_lane(pixel + 11 * stride, colours, 11);
      wasm_v128_store8_lane(pixel + 12 * stride, colours, 12);
      wasm_v128_store8_lane(pixel + 13 * stride, colours, 13);
      wasm_v128_store8_lane(pixel + 14 * stride, colours, 14);
      wasm_v128_store8_lane(pixel + 15 * stride, colours, 15);
    }
    count -= 16;
    if (count <= 0) return;
    low = wasm_i16x8_add(low, blockStep);
    high = wasm_i16x8_add(high, blockStep);
    pixel += 16 * stride;
    if (count < 16) {
      // The last block ends on the slice's last row and repaints a few rows
      // with the colours they already have.
      const int back = 16 - count;
      const v128_t backStep = wasm_i16x8_splat(static_cast<int16_t>(back * vstep));
      low = wasm_i16x8_sub(low, backStep);
      high = wasm_i16x8_sub(high, backStep);
      pixel -= back * stride;
      count = 16;
    }
  }
}

template <uint32_t Shift>
void DrawShadedShifted(const SliceColumn& slice) {
  if (slice.Stride == 1)
    DrawShaded<Shift, true>(slice);
  else
    DrawShaded<Shift, false>(slice);
}

}  // namespace

void DrawShadedColumnSimd128(const SliceColumn& slice) {
  switch (slice.Shift) {
    case 8:
      return DrawShadedShifted<8>(slice);
    case 9:
      return DrawShadedShifted<9>(slice);
    case 10:
      return DrawShadedShifted<10>(slice);
    default:
      return DrawSliceColumnPortable(slice);
  }
}

#else

// Not WebAssembly: never called, since PixelPathRuns says so.
void DrawShadedColumnSimd128(const SliceColumn& slice) { DrawSliceColumnPortable(slice); }

#endif
