// The wall slice's column 64 rows at a time: the 64 texture rows packed to
// bytes pick the texels from the column in one byte shuffle, and the texels
// pick their colours from the 256 bytes of the shade row in two two-register
// shuffles and a blend on the texel's top bit. Where the view is held by
// columns the 64 rows are one store; down the frame, one byte per row.
#include "render/slice_column_avx512.h"
#include "render/avx512.h"

#ifdef ROOMWALK_AVX512

namespace {

ROOMWALK_VBMI inline __m512i Colours(__m512i lanesLow, __m512i lanesHigh, __m128i shift, __m512i column,
                                     const __m512i shade[4]) {
  const __m256i low = _mm512_cvtepi16_epi8(_mm512_srl_epi16(lanesLow, shift));
  const __m256i high = _mm512_cvtepi16_epi8(_mm512_srl_epi16(lanesHigh, shift));
  const __m512i rows = _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
  // The shuffles read only the index bits they need: 6 for the column's 64
  // texels (the & 63), 7 for each half of the shade row.
  const __m512i texels = _mm512_permutexvar_epi8(rows, column);
  const __m512i dark = _mm512_permutex2var_epi8(shade[0], texels, shade[1]);
  const __m512i light = _mm512_permutex2var_epi8(shade[2], texels, shade[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(texels), dark, light);
}

}  // namespace

ROOMWALK_VBMI void DrawSliceColumnAvx512Vbmi(const SliceColumn& slice) {
  const __m512i column = _mm512_loadu_si512(slice.Texels);
  const __m512i shade[4] = {_mm512_loadu_si512(slice.Shade), _mm512_loadu_si512(slice.Shade + 64),
                            _mm512_loadu_si512(slice.Shade + 128), _mm512_loadu_si512(slice.Shade + 192)};
  const __m512i laneNumbers = _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                               13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const uint16_t vstep = slice.VStep;
  __m512i lanesLow = _mm512_add_epi16(_mm512_set1_epi16(static_cast<short>(slice.V)),
                                      _mm512_mullo_epi16(laneNumbers, _mm512_set1_epi16(static_cast<short>(vstep))));
  __m512i lanesHigh = _mm512_add_epi16(lanesLow, _mm512_set1_epi16(static_cast<short>(32 * vstep)));
  const __m512i blockStep = _mm512_set1_epi16(static_cast<short>(64 * vstep));
  const __m128i shift = _mm_cvtsi32_si128(slice.Shift);
  const int stride = slice.Stride;
  uint8_t* pixel = slice.Pixel;
  alignas(64) uint8_t colours[64];
  for (int count = slice.Count;; count -= 64) {
    const __m512i block = Colours(lanesLow, lanesHigh, shift, column, shade);
    const int rows = count < 64 ? count : 64;
    if (stride == 1) {
      _mm512_mask_storeu_epi8(pixel, rows == 64 ? ~0ULL : (1ULL << rows) - 1, block);
    } else {
      _mm512_store_si512(colours, block);
      for (int k = 0; k < rows; ++k) pixel[k * stride] = colours[k];
    }
    if (count <= 64) return;
    pixel += 64 * stride;
    lanesLow = _mm512_add_epi16(lanesLow, blockStep);
    lanesHigh = _mm512_add_epi16(lanesHigh, blockStep);
  }
}

#else

// No such CPU here: never chosen, since PixelPathRuns says so.
void DrawSliceColumnAvx512Vbmi(const SliceColumn& slice) { DrawSliceColumnPortable(slice); }

#endif
