// The renderer's conversions of reals to integers, on every kind of input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/rounding.h"

namespace {

TEST(Rnd16Test, RoundsHalfToEvenKeepsTheLow16BitsAndGivesZeroOutsideInt64) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double X;
    int16_t Expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.49999999999999994, 0},
      {-0.5, 0},
      {65537.0, 1},
      {32768.0, -32768},
      {-32769.0, 32767},
      {9223372036854774784.0, -1024},
      {-9223372036854775808.0, 0},
      {9223372036854775808.0, 0},
      {1e300, 0},
      {-1e300, 0},
      {inf, 0},
      {-inf, 0},
      {std::nan(""), 0},
  };
  for (const auto& k : cases) EXPECT_EQ(k.Expected, Rnd16(k.X)) << k.X;
}

// A finer screen's rows: rounded alike, whole, and held within +-2^30.
TEST(RndRow32Test, RoundsHalfToEvenAndHoldsFarRowsAndNaNWithinRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double X;
    int32_t Expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.49999999999999994, 0},
      {-0.5, 0},
      {65537.4, 65537},
      {-40000.5, -40000},
      {1073741823.5, 1073741824},
      {1073741825.0, 1073741824},
      {-1e300, -1073741824},
      {inf, 1073741824},
      {-inf, -1073741824},
      {std::nan(""), 0},
  };
  for (const auto& k : cases) EXPECT_EQ(k.Expected, RndRow32(k.X)) << k.X;
}

}  // namespace
