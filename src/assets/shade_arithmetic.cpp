#include "assets/shade_arithmetic.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the shade table needs the 64-bit significand of the x87 extended format");

long double RoundTo40Bits(long double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int exponent = 0;
  const long double fraction = std::frexp(x, &exponent);  // 0.5 <= |fraction| < 1
  // fraction * 2^40 is exact, and std::round takes halves away from zero.
  return std::ldexp(std::round(std::ldexp(fraction, 40)), exponent - 40);
}

long double ShadeFactor(int level) { return RoundTo40Bits(static_cast<long double>(level) / 254.0L); }

long double ShadeTarget(uint8_t component, long double factor) {
  return RoundTo40Bits(static_cast<long double>(component) * factor);
}

long double ShadeDistance(const long double target[3], const uint8_t* colour) {
  const long double dr = target[0] - colour[0];
  const long double dg = target[1] - colour[1];
  const long double db = target[2] - colour[2];
  return RoundTo40Bits((dr * dr + dg * dg) + db * db);
}
