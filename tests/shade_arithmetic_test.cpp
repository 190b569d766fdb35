// The 40-bit rounding and the three rounded steps of the shade search, against
// values worked out by hand (exact binary fractions).
#include <gtest/gtest.h>

#include <cmath>

#include "assets/shade_arithmetic.h"
#include "shade_reference.h"

namespace {

struct RoundingCase {
  const char* What;
  long double In;
  long double Out;
};

const long double Ulp1 = std::ldexp(1.0L, -39);  // a 40-bit ulp of numbers in [1, 2)

const RoundingCase RoundingCases[] = {
    {"zero", 0.0L, 0.0L},
    {"one", 1.0L, 1.0L},
    {"already 40 bits", 1.0L + Ulp1, 1.0L + Ulp1},
    {"largest 40-bit significand", 2.0L - Ulp1, 2.0L - Ulp1},
    {"half an ulp goes away from zero", 1.0L + Ulp1 / 2, 1.0L + Ulp1},
    {"half an ulp above an odd one", 1.0L + Ulp1 * 1.5L, 1.0L + 2 * Ulp1},
    {"just under half", 1.0L + Ulp1 / 2 - std::ldexp(1.0L, -63), 1.0L},
    {"just over half", 1.0L + Ulp1 / 2 + std::ldexp(1.0L, -63), 1.0L + Ulp1},
    {"carry into the next power of two", 2.0L - Ulp1 / 2, 2.0L},
    {"negative half", -(1.0L + Ulp1 / 2), -(1.0L + Ulp1)},
    {"one third", 1.0L / 3.0L, 0xaaaaaaaaabp-41L},
    {"large distance", 195075.0L + std::ldexp(1.0L, -23), 195075.0L + std::ldexp(1.0L, -22)},
    {"small target", std::ldexp(1.0L + Ulp1 / 2, -8), std::ldexp(1.0L + Ulp1, -8)},
};

TEST(ShadeArithmetic, RoundsTo40BitsWithHalvesAwayFromZero) {
  for (const RoundingCase& c : RoundingCases) {
    EXPECT_EQ(RoundTo40Bits(c.In), c.Out) << c.What;
    EXPECT_EQ(ReferenceRound40(c.In), c.Out) << c.What << " (reference)";
  }
}

TEST(ShadeArithmetic, ReferenceCanRoundHalvesToEven) {
  EXPECT_EQ(ReferenceRound40(1.0L + Ulp1 / 2, false), 1.0L);
  EXPECT_EQ(ReferenceRound40(1.0L + Ulp1 * 1.5L, false), 1.0L + 2 * Ulp1);
  EXPECT_EQ(ReferenceRound40(1.0L + Ulp1 / 2 + std::ldexp(1.0L, -63), false), 1.0L + Ulp1);
}

TEST(ShadeArithmetic, FactorIsExactAtTheEndsAndHalfway) {
  EXPECT_EQ(ShadeFactor(0), 0.0L);
  EXPECT_EQ(ShadeFactor(127), 0.5L);
  EXPECT_EQ(ShadeFactor(254), 1.0L);
  EXPECT_EQ(ShadeFactor(1), 0x810204081p-43L);
  EXPECT_EQ(ShadeFactor(3), 0x183060c183p-43L);
  EXPECT_EQ(ShadeFactor(100), 0xc993264c99p-41L);
  EXPECT_EQ(ShadeFactor(253), 0xfefdfbf7fp-36L);
}

struct DistanceCase {
  uint8_t Source[3];
  int Level;
  uint8_t Colour[3];
  long double Distance;
};

// Each distance differs from the one without its last rounding, and from the
// exact distance.
const DistanceCase DistanceCases[] = {
    {{1, 0, 0}, 1, {0, 0, 0}, 0x8206102861p-55L},
    {{63, 31, 5}, 100, {20, 10, 3}, 0x73faebc35fp-34L},
    {{255, 255, 255}, 253, {0, 0, 0}, 0xbd018000c3p-22L},
    {{200, 17, 99}, 77, {61, 4, 30}, 0x5defc75e5dp-38L},
};

TEST(ShadeArithmetic, DistanceOfAColourFromADimmedOne) {
  for (const DistanceCase& c : DistanceCases) {
    const long double f = ShadeFactor(c.Level);
    const long double target[3] = {ShadeTarget(c.Source[0], f), ShadeTarget(c.Source[1], f),
                                   ShadeTarget(c.Source[2], f)};
    EXPECT_EQ(ShadeDistance(target, c.Colour), c.Distance) << "level " << c.Level;
    EXPECT_EQ(ReferenceDistance(ReferenceTarget(c.Source, c.Level), c.Colour), c.Distance)
        << "level " << c.Level << " (reference)";
  }
}

}  // namespace
