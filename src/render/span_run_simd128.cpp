// The portable loop's eight coordinates side by side, with the shift count
// built in, one loop for each count a screen has (given a count that is only
// known when the loop runs, the compiler shifts each lane on its own), and
// the texels' addresses stored and read back one at a time, which costs less
// than taking them out of the register.
#include "render/span_run_simd128.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

namespace {

template <uint32_t Shift>
[[gnu::always_inline]] inline v128_t Offsets(v128_t u, v128_t v) {
  return wasm_v128_or(wasm_v128_and(wasm_u16x8_shr(u, Shift - 6), wasm_i16x8_splat(63 * 64)),
                      wasm_v128_and(wasm_u16x8_shr(v, Shift), wasm_i16x8_splat(63)));
}

template <uint32_t Shift, bool Along>
void DrawShifted(const SpanRun& run) {
  const uint8_t* shade = run.Shade;
  const uint8_t* page = run.Page;
  const uint16_t a = run.A;
  const uint16_t b = run.B;
  const int step = Along ? 1 : run.Step;
  uint8_t* pixel = run.Pixel;
  int count = run.Count;
  const v128_t laneNumbers = wasm_i16x8_make(0, 1, 2, 3, 4, 5, 6, 7);
  v128_t lanesU = wasm_i16x8_sub(wasm_i16x8_splat(static_cast<int16_t>(run.U)),
                                 wasm_i16x8_mul(laneNumbers, wasm_i16x8_splat(static_cast<int16_t>(b))));
  v128_t lanesV = wasm_i16x8_add(wasm_i16x8_splat(static_cast<int16_t>(run.V)),
                                 wasm_i16x8_mul(laneNumbers, wasm_i16x8_splat(static_cast<int16_t>(a))));
  // The texels' addresses, not their offsets, are read back (a wasm32
  // address is 32 bits): one addition fewer a pixel.
  static_assert(sizeof(const uint8_t*) == sizeof(uint32_t));
  const v128_t base = wasm_i32x4_splat(static_cast<int32_t>(reinterpret_cast<uintptr_t>(page)));
  const auto eight = [&](v128_t texels) {
    alignas(16) uint32_t texel[8];
    wasm_v128_store(texel, wasm_i32x4_add(wasm_u32x4_extend_low_u16x8(texels), base));
    wasm_v128_store(texel + 4, wasm_i32x4_add(wasm_u32x4_extend_high_u16x8(texels), base));
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) pixel[k * step] = shade[*reinterpret_cast<const uint8_t*>(uintptr_t{texel[k]})];
  };
  if (count >= 8) {
    const v128_t stepU = wasm_i16x8_splat(static_cast<int16_t>(8 * b));
    const v128_t stepV = wasm_i16x8_splat(static_cast<int16_t>(8 * a));
    for (;;) {
      eight(Offsets<Shift>(lanesU, lanesV));
      count -= 8;
      if (count <= 0) return;
      lanesU = wasm_i16x8_sub(lanesU, stepU);
      lanesV = wasm_i16x8_add(lanesV, stepV);
      pixel += 8 * step;
      if (count < 8) {
        // The last block ends on the run's last pixel, as the portable
        // loop's does.
        const int back = 8 - count;
        lanesU = wasm_i16x8_add(lanesU, wasm_i16x8_splat(static_cast<int16_t>(back * b)));
        lanesV = wasm_i16x8_sub(lanesV, wasm_i16x8_splat(static_cast<int16_t>(back * a)));
        pixel -= back * step;
        count = 8;
      }
    }
  }
  alignas(16) uint16_t texel[8];
  wasm_v128_store(texel, Offsets<Shift>(lanesU, lanesV));
#pragma GCC unroll 7
  for (int k = 0; k < 7; ++k) {
    if (k == count) break;
    pixel[k * step] = shade[page[texel[k]]];
  }
}

}  // namespace

void DrawSpanRunSimd128(const SpanRun& run) {
  const bool along = run.Step == 1;
  switch (run.Shift) {
    case 8:
      return along ? DrawShifted<8, true>(run) : DrawShifted<8, false>(run);
    case 9:
      return along ? DrawShifted<9, true>(run) : DrawShifted<9, false>(run);
    case 10:
      return along ? DrawShifted<10, true>(run) : DrawShifted<10, false>(run);
    default:
      return DrawSpanRunPortable(run);
  }
}

#else

// Not WebAssembly: never chosen, since PixelPathRuns says so.
void DrawSpanRunSimd128(const SpanRun& run) { DrawSpanRunPortable(run); }

#endif
