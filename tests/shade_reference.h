// The shade search done literally: every candidate of every colour, with the
// table's roundings applied step by step. Each rounding can be switched off or
// changed, to show which outcomes a palette makes depend on it.
#pragma once
#include <cmath>
#include <cstdint>

struct ShadeRounding {
  bool Factor = true;      // level / 254 to 40 bits
  bool Target = true;      // each dimmed component to 40 bits
  bool Distance = true;    // each distance to 40 bits
  bool HalvesAway = true;  // 40-bit halves away from zero (else to even)
};

// x with a 40-bit significand; works on the bits of the 64-bit significand.
inline long double ReferenceRound40(long double x, bool halvesAway = true) {
  if (x == 0) return x;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);
  // fraction * 2^64 is the whole 64-bit significand, 2^63 <= bits < 2^64.
  const uint64_t bits = static_cast<uint64_t>(std::ldexp(fraction, 64));
  uint64_t kept = bits >> 24;
  const uint64_t dropped = bits & 0xFFFFFF, half = 0x800000;
  if (dropped > half || (dropped == half && (halvesAway || (kept & 1) != 0))) ++kept;
  const long double rounded = std::ldexp(static_cast<long double>(kept), exponent - 40);
  return x < 0 ? -rounded : rounded;
}

inline long double ReferenceRound40If(bool apply, long double x, const ShadeRounding& rounding) {
  return apply ? ReferenceRound40(x, rounding.HalvesAway) : x;
}

// Colour s dimmed to the level.
struct ReferenceTarget {
  long double T[3];
  ReferenceTarget(const uint8_t* source, int level, const ShadeRounding& rounding = {}) {
    const long double f = ReferenceRound40If(rounding.Factor, static_cast<long double>(level) / 254.0L, rounding);
    for (int i = 0; i < 3; ++i) T[i] = ReferenceRound40If(rounding.Target, source[i] * f, rounding);
  }
};

inline long double ReferenceDistance(const ReferenceTarget& t, const uint8_t* c, const ShadeRounding& rounding = {}) {
  const long double dR = t.T[0] - c[0], dG = t.T[1] - c[1], dB = t.T[2] - c[2];
  return ReferenceRound40If(rounding.Distance, (dR * dR + dG * dG) + dB * dB, rounding);
}

// The palette colour that shows colour s at the level.
inline uint8_t ReferenceShade(const uint8_t* palette, int level, int s, const ShadeRounding& rounding = {}) {
  const ReferenceTarget target(palette + 3 * s, level, rounding);
  int best = 0;
  long double bestD = 196605;
  for (int c = 0; c < 256; ++c) {
    const long double d = ReferenceDistance(target, palette + 3 * c, rounding);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return static_cast<uint8_t>(best);
}

inline void ReferenceShadeRow(const uint8_t* palette, int level, uint8_t out[256], const ShadeRounding& rounding = {}) {
  for (int s = 0; s < 256; ++s) out[s] = ReferenceShade(palette, level, s, rounding);
}
