// Conversions of the renderer's reals to integers: round half to even, and
// defined for every input. Far outside the level divisors get small and
// quotients huge or NaN; those give 0 instead of undefined behaviour.
#pragma once
#include <cmath>
#include <cstdint>

#include "platform/wrap16.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

// The low 16 bits of the nearest integer, ties to even, read as signed; NaN
// and values outside int64 give 0.
inline int16_t Rnd16(double x) {
#if defined(__SSE2__) && defined(__x86_64__)
  // cvtsd2si rounds in the current mode, which is round-to-nearest-even, and
  // gives 8000000000000000h for NaN and every value out of range: low 16
  // bits of 0, with no test.
  return static_cast<int16_t>(_mm_cvtsd_si64(_mm_set_sd(x)));
#else
  if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(std::nearbyint(x))));
#endif
}

// A row of a finer screen: rounded as Rnd16 rounds, and brought within
// +-2^30 (NaN to 0), far beyond any screen, where the classic screen's row
// would wrap.
inline int32_t RndRow32(double x) {
  if (!(x == x)) return 0;
  constexpr double Far = 1073741824.0;
  const double within = x < -Far ? -Far : x > Far ? Far : x;
#if defined(__SSE2__) && defined(__x86_64__)
  // As Rnd16 rounds, without a call: every edge of every column takes one.
  return static_cast<int32_t>(_mm_cvtsd_si64(_mm_set_sd(within)));
#else
  return static_cast<int32_t>(std::nearbyint(within));
#endif
}

// A row of a finer screen as a clip buffer holds it: one beyond the 16-bit
// range is beyond every screen, and is held at its end of the range.
inline int16_t ClampRow16(int32_t row) {
  return static_cast<int16_t>(row < -32767 ? -32767 : row > 32766 ? 32766 : row);
}
