// A floor or ceiling run 64 pixels at a time: the texel offsets computed in
// 16-bit lanes, the texels gathered as the aligned words that hold them (so
// that no read leaves the page) and shifted down, their colours picked from
// the shade row's 256 bytes by byte shuffles, and the block stored under a
// mask that ends it on the run's last pixel.
#include "render/span_run_avx512.h"
#include "render/avx512.h"

#ifdef ROOMWALK_AVX512

namespace {

// The 16 texels at the offsets in 16 dword lanes.
ROOMWALK_VBMI inline __m128i Texels(__m512i offsets, const uint8_t* page) {
  const __m512i words = _mm512_i32gather_epi32(_mm512_andnot_si512(_mm512_set1_epi32(3), offsets), page, 1);
  const __m512i bits = _mm512_slli_epi32(_mm512_and_si512(offsets, _mm512_set1_epi32(3)), 3);
  return _mm512_cvtepi32_epi8(_mm512_srlv_epi32(words, bits));
}

ROOMWALK_VBMI inline __m512i Offsets(__m512i u, __m512i v, __m128i uShift, __m128i shift) {
  return _mm512_or_si512(_mm512_and_si512(_mm512_srl_epi16(u, uShift), _mm512_set1_epi16(63 * 64)),
                         _mm512_and_si512(_mm512_srl_epi16(v, shift), _mm512_set1_epi16(63)));
}

}  // namespace

ROOMWALK_VBMI void DrawSpanRunAvx512Vbmi(const SpanRun& run) {
  const __m512i shade[4] = {_mm512_loadu_si512(run.Shade), _mm512_loadu_si512(run.Shade + 64),
                            _mm512_loadu_si512(run.Shade + 128), _mm512_loadu_si512(run.Shade + 192)};
  const __m512i laneNumbers = _mm512_set_epi16(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                               13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m512i a = _mm512_set1_epi16(static_cast<short>(run.A));
  const __m512i b = _mm512_set1_epi16(static_cast<short>(run.B));
  __m512i u = _mm512_sub_epi16(_mm512_set1_epi16(static_cast<short>(run.U)), _mm512_mullo_epi16(laneNumbers, b));
  __m512i v = _mm512_add_epi16(_mm512_set1_epi16(static_cast<short>(run.V)), _mm512_mullo_epi16(laneNumbers, a));
  const __m512i a32 = _mm512_set1_epi16(static_cast<short>(32 * run.A));
  const __m512i b32 = _mm512_set1_epi16(static_cast<short>(32 * run.B));
  const __m128i shift = _mm_cvtsi32_si128(run.Shift);
  const __m128i uShift = _mm_cvtsi32_si128(run.Shift - 6);
  const uint8_t* page = run.Page;
  uint8_t* pixel = run.Pixel;
  for (int count = run.Count;; count -= 64) {
    const __m512i low = Offsets(u, v, uShift, shift);
    u = _mm512_sub_epi16(u, b32);
    v = _mm512_add_epi16(v, a32);
    const __m512i high = Offsets(u, v, uShift, shift);
    u = _mm512_sub_epi16(u, b32);
    v = _mm512_add_epi16(v, a32);
    __m512i texels = _mm512_castsi128_si512(Texels(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(low)), page));
    texels = _mm512_inserti32x4(texels, Texels(_mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(low, 1)), page), 1);
    texels = _mm512_inserti32x4(texels, Texels(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(high)), page), 2);
    texels = _mm512_inserti32x4(texels, Texels(_mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(high, 1)), page), 3);
    const __m512i dark = _mm512_permutex2var_epi8(shade[0], texels, shade[1]);
    const __m512i light = _mm512_permutex2var_epi8(shade[2], texels, shade[3]);
    const __m512i colours = _mm512_mask_blend_epi8(_mm512_movepi8_mask(texels), dark, light);
    if (count <= 64) {
      _mm512_mask_storeu_epi8(pixel, count == 64 ? ~0ULL : (1ULL << count) - 1, colours);
      return;
    }
    _mm512_storeu_si512(pixel, colours);
    pixel += 64;
  }
}

#else

// No such CPU here: never chosen, since PixelPathRuns says so.
void DrawSpanRunAvx512Vbmi(const SpanRun& run) { DrawSpanRunPortable(run); }

#endif
