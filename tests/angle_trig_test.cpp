// The sine and cosine of the 8-bit angle: on an x87 host against the extended
// arithmetic itself for every angle, and the integer tables built from them
// against the tables' own definition with the true pi.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "platform/angle_trig.h"
#include "platform/video.h"
#include "x87_oracle.h"

namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(AngleTrigOracle, EveryAngleRoundsToTheFloatOfTheExtendedSineAndCosine) {
  SKIP_WITHOUT_X87_ORACLE();
  for (int angle = 0; angle < 256; ++angle) {
    const long double a = static_cast<long double>(angle) * 3.14159265358979323846264338327950288L / 128.0L;
    const AngleSineCosine sc = SineCosineOfAngle(static_cast<uint8_t>(angle));
    EXPECT_EQ(Bits(static_cast<float>(sc.Sin)), Bits(static_cast<float>(sinl(a)))) << "angle " << angle;
    EXPECT_EQ(Bits(static_cast<float>(sc.Cos)), Bits(static_cast<float>(cosl(a)))) << "angle " << angle;
  }
}

// At a half turn the sine is what the extended pi leaves, pi - Pi64 * 2^-62,
// and at a quarter turn the cosine half of it, where the true pi gives 0.
// pi * 2^62 is 0xC90FDAA22168C234.C4C6628B80DC1CD1..., and Pi64 ends in C235.
TEST(AngleTrig, QuarterTurnsKeepTheExtendedPisError) {
  const double piError = -std::ldexp(1.0 - std::ldexp(static_cast<double>(0xC4C6628B80DC1CD1u), -64), -62);
  EXPECT_NEAR(SineCosineOfAngle(64).Cos, piError / 2, 1e-33);
  EXPECT_NEAR(SineCosineOfAngle(128).Sin, piError, 1e-33);
  EXPECT_NEAR(SineCosineOfAngle(64).Sin, 1.0, 1e-300);
  EXPECT_LT(SineCosineOfAngle(64).Cos, 0.0);
  EXPECT_EQ(SineCosineOfAngle(0).Sin, 0.0);
  EXPECT_EQ(SineCosineOfAngle(0).Cos, 1.0);
}

TEST(AngleTrig, TablesMatchTheirDefinitionWithTheTruePi) {
  TrigTables trig;
  BuildTrigTables(trig);
  for (int i = 0; i < 256; ++i) {
    const double a = i * std::numbers::pi / 128.0;
    EXPECT_EQ(trig.SinTable[i], std::nearbyint(256.0 * std::sin(a))) << i;
    EXPECT_EQ(trig.CosTable[i], std::nearbyint(256.0 * std::cos(a))) << i;
  }
}

}  // namespace
