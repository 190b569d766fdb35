#include "platform/angle_trig.h"

#include <cmath>

#include "platform/wide_rounding.h"

namespace {

// pi with the 64-bit significand of an extended register: Pi64 * 2^-62.
constexpr uint64_t Pi64 = 0xC90FDAA22168C235u;
// pi * 2^120 to the nearest integer: far more bits than any reduction needs.
constexpr Int128 PiFixed = (static_cast<Int128>(0x3243F6A8885A308Du) << 60) | 0x313198A2E037073u;
constexpr int FixedBits = 121;  // the reduced angle in units of 2^-121

// The extended product angle * pi, rounded to 64 bits, then over 128:
// (angle * Pi64) * 2^-69, in units of 2^-121.
Int128 ExtendedAngle(uint8_t angle) {
  const Uint128 product = RoundToSignificand(static_cast<Uint128>(angle) * Pi64, 64, Halves::ToEven);
  return static_cast<Int128>(product) << (FixedBits - 69);
}

double ToDouble(Int128 fixed) {
  // Keep the top 62 bits; the conversion and the scaling are then exact but
  // for the one rounding of the 62 bits to 53, the same on every host.
  const bool negative = fixed < 0;
  auto magnitude = static_cast<Uint128>(negative ? -fixed : fixed);
  int shift = 0;
  while ((magnitude >> 62) != 0) {
    magnitude >>= 1;
    ++shift;
  }
  const double value = std::ldexp(static_cast<double>(static_cast<int64_t>(magnitude)), shift - FixedBits);
  return negative ? -value : value;
}

// Taylor series for |x| <= pi / 4 + a little, to well below a double's ulp.
double SineNearZero(double x) {
  const double x2 = x * x;
  double sum = 0.0;
  for (int n = 21; n >= 3; n -= 2) sum = (sum + 1.0) * x2 / -((n - 1.0) * n);
  return x + x * sum;
}

double CosineNearZero(double x) {
  const double x2 = x * x;
  double sum = 0.0;
  for (int n = 20; n >= 2; n -= 2) sum = (sum + 1.0) * x2 / -((n - 1.0) * n);
  return 1.0 + sum;
}

}  // namespace

AngleSineCosine SineCosineOfAngle(uint8_t angle) {
  // Reduce by the nearest quarter turn of the true pi: at the quarter turns
  // what is left is the difference of the two pis, which the result keeps.
  const int quarter = (angle + 32) / 64;
  // PiFixed, pi * 2^120, is a quarter turn in units of 2^-121.
  const double x = ToDouble(ExtendedAngle(angle) - quarter * PiFixed);
  const double s = SineNearZero(x), c = CosineNearZero(x);
  switch (quarter % 4) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}
