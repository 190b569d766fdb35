// The 40-bit rounding and the three rounded steps of the shade search: against
// values worked out by hand (exact binary fractions), and on an x87 host
// against the extended arithmetic itself for every factor and target and for
// distances around every tie the test palettes hold.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "assets/shade_arithmetic.h"
#include "shade_palettes.h"
#include "shade_reference.h"
#include "x87_oracle.h"

namespace {

// Has the 128-bit type so that shifts such as One << 111 are done in 128 bits; a plain 1 would be
// shifted as an int.
const Uint128 One = 1;

// One check: In, cut to Bits significant bits with Rule for the exact halves, must give Out. Bits
// counts from the highest set bit of In, so the weight of an ulp depends on the size of In.
struct RoundingCase {
  const char* What;
  Uint128 In;
  int Bits;
  Halves Rule;
  Uint128 Out;
};

// Numbers in [2^50, 2^51): a 40-bit ulp is 2^11, half of it 2^10.
const Uint128 Base = One << 50, Ulp = One << 11, Half = One << 10;

// Base + Half has 2^39 as its upper 40 bits, an even number, so the two rules part there; Base +
// Ulp + Half has 2^39 + 1, an odd one, and both go up. The third is 89 bits long: its upper 40 are
// 0xaaaaaaaaaa, and the 49 dropped ones begin 101, more than half, which makes the last digit b.
const RoundingCase RoundingCases[] = {
    {"zero", 0, 40, Halves::AwayFromZero, 0},
    {"short numbers are kept", 12345, 40, Halves::AwayFromZero, 12345},
    {"already 40 bits", Base + Ulp, 40, Halves::AwayFromZero, Base + Ulp},
    {"largest 40-bit significand", 2 * Base - Ulp, 40, Halves::AwayFromZero, 2 * Base - Ulp},
    {"half goes away from zero", Base + Half, 40, Halves::AwayFromZero, Base + Ulp},
    {"half above an odd one", Base + Ulp + Half, 40, Halves::AwayFromZero, Base + 2 * Ulp},
    {"half to even stays", Base + Half, 40, Halves::ToEven, Base},
    {"half to even goes up from odd", Base + Ulp + Half, 40, Halves::ToEven, Base + 2 * Ulp},
    {"just under half", Base + Half - 1, 40, Halves::AwayFromZero, Base},
    {"just over half", Base + Half + 1, 40, Halves::ToEven, Base + Ulp},
    {"carry into the next power of two", 2 * Base - Half, 40, Halves::AwayFromZero, 2 * Base},
    {"64 bits of a 112-bit square", (One << 111) + (One << 47), 64, Halves::ToEven, One << 111},
    {"64 bits, half above odd", (One << 111) + (One << 48) + (One << 47), 64, Halves::ToEven,
     (One << 111) + (One << 49)},
    {"one third", ((One << 90) - 1) / 3, 40, Halves::AwayFromZero, Uint128{0xaaaaaaaaab} << 49},
};

TEST(ShadeArithmetic, RoundsToASignificand) {
  for (const RoundingCase& c : RoundingCases) EXPECT_TRUE(RoundToSignificand(c.In, c.Bits, c.Rule) == c.Out) << c.What;
}

// m * 2^e in the factor's and targets' units of 2^-48.
ShadeFixed Fixed(uint64_t m, int e) { return m << (e + ShadeFractionBits); }
// ... and in the distances' units of 2^-96.
Uint128 Squared(uint64_t m, int e) { return static_cast<Uint128>(m) << (e + 2 * ShadeFractionBits); }

TEST(ShadeArithmetic, FactorIsExactAtTheEndsAndHalfway) {
  EXPECT_EQ(ShadeFactor(0), 0u);
  EXPECT_EQ(ShadeFactor(127), Fixed(1, -1));
  EXPECT_EQ(ShadeFactor(254), Fixed(1, 0));
  // 1/254 is 2^-8 + 2^-15 + 2^-22 and so on. Forty bits from 2^-8 reach down to 2^-47, so 2^-43 is
  // the last term kept; the rest starts at 2^-50, less than half an ulp, and is dropped.
  EXPECT_EQ(ShadeFactor(1), Fixed(0x810204081, -43));
  EXPECT_EQ(ShadeFactor(3), Fixed(0x183060c183, -43));
  EXPECT_EQ(ShadeFactor(100), Fixed(0xc993264c99, -41));
  // Here the rounding goes up: 253/254 lies a little over 2^-43 below this value, and an ulp just
  // under 1 is 2^-40.
  EXPECT_EQ(ShadeFactor(253), Fixed(0xfefdfbf7f, -36));
}

struct DistanceCase {
  uint8_t Source[3];
  int Level;
  uint8_t Colour[3];
  uint64_t Mantissa;
  int Exponent;
};

// Each distance differs from the one without its last rounding, and from the
// exact distance.
const DistanceCase DistanceCases[] = {
    {{1, 0, 0}, 1, {0, 0, 0}, 0x8206102861, -55},
    {{63, 31, 5}, 100, {20, 10, 3}, 0x73faebc35f, -34},
    {{255, 255, 255}, 253, {0, 0, 0}, 0xbd018000c3, -22},
    {{200, 17, 99}, 77, {61, 4, 30}, 0x5defc75e5d, -38},
};

// Follows the chain of the search: level to factor, factor to three targets, targets to distance,
// with a rounding at the end of each step that the next one builds on. In the first case the
// factor has a 36-bit odd mantissa; its square has 71 significant bits, of which the last rounding
// drops 31.
TEST(ShadeArithmetic, DistanceOfAColourFromADimmedOne) {
  for (const DistanceCase& c : DistanceCases) {
    const ShadeFixed f = ShadeFactor(c.Level);
    const ShadeFixed target[3] = {ShadeTarget(c.Source[0], f), ShadeTarget(c.Source[1], f),
                                  ShadeTarget(c.Source[2], f)};
    EXPECT_TRUE(ShadeDistance(target, c.Colour) == Squared(c.Mantissa, c.Exponent)) << "level " << c.Level;
  }
}

// Exact: factors and targets have at most 40 significant bits, and ldexp changes only the
// exponent. The comparisons with the reference can therefore ask for equality, without a
// tolerance.
long double FromFixed(ShadeFixed x) { return std::ldexp(static_cast<long double>(x), -ShadeFractionBits); }

// The upper half counts in units of 2^(64 - 96) = 2^-32, the lower in units of 2^-96. Their sum is
// exact as well, since it is the 40-bit distance again.
long double FromSquared(Uint128 x) {
  // A distance has 40 significant bits: both halves convert exactly.
  return std::ldexp(static_cast<long double>(static_cast<uint64_t>(x >> 64)), 64 - 2 * ShadeFractionBits) +
         std::ldexp(static_cast<long double>(static_cast<uint64_t>(x)), -2 * ShadeFractionBits);
}

TEST(ShadeArithmeticOracle, EveryFactorAndTargetEqualsTheExtendedOne) {
  SKIP_WITHOUT_X87_ORACLE();
  for (int level = 0; level < 255; ++level) {
    // The quotient is rounded twice, to the 64 bits of the extended format and then to 40, and the
    // fixed-point factor has to match the outcome of both. Below, component * f needs at most 8 +
    // 40 = 48 bits, so that product is exact and only the rounding to 40 bits can change it.
    const long double f = ReferenceRound40(static_cast<long double>(level) / 254.0L);
    ASSERT_EQ(FromFixed(ShadeFactor(level)), f) << "level " << level;
    for (int component = 0; component < 256; ++component)
      ASSERT_EQ(FromFixed(ShadeTarget(static_cast<uint8_t>(component), ShadeFactor(level))),
                ReferenceRound40(component * f))
          << "level " << level << ", component " << component;
  }
}

// Runs both chains from the same bytes, the reference with its default roundings. A failed ASSERT
// leaves only this helper, so the caller's loops go on and report further mismatches.
void ExpectDistanceAsExtended(const uint8_t* source, int level, const uint8_t* colour) {
  const ShadeFixed f = ShadeFactor(level);
  const ShadeFixed target[3] = {ShadeTarget(source[0], f), ShadeTarget(source[1], f), ShadeTarget(source[2], f)};
  ASSERT_EQ(FromSquared(ShadeDistance(target, colour)), ReferenceDistance(ReferenceTarget(source, level), colour))
      << "level " << level << ", source " << int{source[0]} << " " << int{source[1]} << " " << int{source[2]}
      << ", colour " << int{colour[0]} << " " << int{colour[1]} << " " << int{colour[2]};
}

TEST(ShadeArithmeticOracle, DistancesEqualTheExtendedOnes) {
  SKIP_WITHOUT_X87_ORACLE();
  for (const DistanceCase& c : DistanceCases) ExpectDistanceAsExtended(c.Source, c.Level, c.Colour);
  // The seeds are those of the row tests, so the distances checked here are the ones that decide
  // the ties there. All 256 colours are tried, not just the tied pair, because the search compares
  // them all.
  for (int maxComponent : {63, 255}) {
    const TiePalette ties = MakeTiePalette(maxComponent == 63 ? 1 : 2, maxComponent);
    const uint8_t* p = ties.Colours.data();
    for (const TieCase& c : ties.Cases)
      for (int candidate = 0; candidate < 256; ++candidate)
        ExpectDistanceAsExtended(p + 3 * c.Source, c.Level, p + 3 * candidate);
  }
  // The fixed seed repeats the same 200000 triples on every run; the casts keep the low byte of
  // each draw, and % 255 gives levels 0 to 254.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const uint8_t source[3] = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                               static_cast<uint8_t>(random())};
    const uint8_t colour[3] = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                               static_cast<uint8_t>(random())};
    ExpectDistanceAsExtended(source, static_cast<int>(random() % 255), colour);
  }
}

}  // namespace
