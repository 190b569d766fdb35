// The column buffer's blocks 16 rows by 64 columns at a time: the byte
// interleaving that transposes a 16 x 16 block works within each 16-byte
// lane of a 64-byte register, so one pass of it transposes four blocks.
#include "render/avx512.h"
#include "render/column_buffer.h"

#ifdef ROOMWALK_AVX512

namespace {

ROOMWALK_AVX512BW inline void Interleave(const __m512i (&in)[16], __m512i (&out)[16]) {
  for (int i = 0; i < 8; ++i) {
    out[2 * i] = _mm512_unpacklo_epi8(in[i], in[i + 8]);
    out[2 * i + 1] = _mm512_unpackhi_epi8(in[i], in[i + 8]);
  }
}

ROOMWALK_AVX512BW inline void TransposeLanes(__m512i (&a)[16]) {
  __m512i b[16];
  Interleave(a, b);
  Interleave(b, a);
  Interleave(a, b);
  Interleave(b, a);
}

}  // namespace

ROOMWALK_AVX512BW void ColumnsFromRows64(const uint8_t* rows, ptrdiff_t rowStride, uint8_t* columns,
                                         ptrdiff_t colStep) {
  __m512i a[16];
  for (int i = 0; i < 16; ++i) a[i] = _mm512_loadu_si512(rows + i * rowStride);
  TransposeLanes(a);
  for (int i = 0; i < 16; ++i) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + i * colStep), _mm512_castsi512_si128(a[i]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + (16 + i) * colStep), _mm512_extracti32x4_epi32(a[i], 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + (32 + i) * colStep), _mm512_extracti32x4_epi32(a[i], 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + (48 + i) * colStep), _mm512_extracti32x4_epi32(a[i], 3));
  }
}

ROOMWALK_AVX512BW void RowsFromColumns64(const uint8_t* columns, ptrdiff_t colStep, uint8_t* rows,
                                         ptrdiff_t rowStride) {
  __m512i a[16];
  for (int i = 0; i < 16; ++i) {
    const auto lane = [&](int block) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + (16 * block + i) * colStep));
    };
    __m512i v = _mm512_castsi128_si512(lane(0));
    v = _mm512_inserti32x4(v, lane(1), 1);
    v = _mm512_inserti32x4(v, lane(2), 2);
    a[i] = _mm512_inserti32x4(v, lane(3), 3);
  }
  TransposeLanes(a);
  for (int i = 0; i < 16; ++i) _mm512_storeu_si512(rows + i * rowStride, a[i]);
}

#else

// No such CPU here: never called, since PixelPathRuns says so, but the same copy.
void ColumnsFromRows64(const uint8_t* rows, ptrdiff_t rowStride, uint8_t* columns, ptrdiff_t colStep) {
  for (int col = 0; col < 64; ++col)
    for (int k = 0; k < 16; ++k) columns[col * colStep + k] = rows[k * rowStride + col];
}

void RowsFromColumns64(const uint8_t* columns, ptrdiff_t colStep, uint8_t* rows, ptrdiff_t rowStride) {
  for (int col = 0; col < 64; ++col)
    for (int k = 0; k < 16; ++k) rows[k * rowStride + col] = columns[col * colStep + k];
}

#endif
