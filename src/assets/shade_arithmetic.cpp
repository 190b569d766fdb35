#include "assets/shade_arithmetic.h"

namespace {

constexpr int ExtendedBits = 64;
constexpr int ShadeBits = 40;

Uint128 Extended(Uint128 x) { return RoundToSignificand(x, ExtendedBits, Halves::ToEven); }
Uint128 Shade40(Uint128 x) { return RoundToSignificand(x, ShadeBits, Halves::AwayFromZero); }

Uint128 Square(int64_t x) {
  const auto magnitude = static_cast<Uint128>(x < 0 ? -x : x);
  return magnitude * magnitude;
}

}  // namespace

ShadeFixed ShadeFactor(int level) {
  // The quotient to 100 fraction bits has at least 93 significant ones, of
  // which rounding to 64 drops at least 29, so a remainder only needs to mark
  // the last bit as "more than shown" to break what would look like a tie.
  constexpr int QuotientBits = 100;
  const Uint128 numerator = static_cast<Uint128>(level) << QuotientBits;
  const Uint128 quotient = numerator / 254 | (numerator % 254 != 0 ? 1 : 0);
  return static_cast<ShadeFixed>(Shade40(Extended(quotient)) >> (QuotientBits - ShadeFractionBits));
}

ShadeFixed ShadeTarget(uint8_t component, ShadeFixed factor) {
  // The product has at most 56 bits, so the extended multiplication is exact.
  return static_cast<ShadeFixed>(Shade40(static_cast<Uint128>(component) * factor));
}

ShadeDistanceUnits ShadeDistance(const ShadeFixed target[3], const uint8_t* colour) {
  int64_t difference[3];
  for (int i = 0; i < 3; ++i)
    difference[i] = static_cast<int64_t>(target[i]) - (static_cast<int64_t>(colour[i]) << ShadeFractionBits);
  const Uint128 redGreen = Extended(Extended(Square(difference[0])) + Extended(Square(difference[1])));
  return Shade40(Extended(redGreen + Extended(Square(difference[2]))));
}
