// The renderer's conversions of reals to integers, on every kind of input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/rounding.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// Each input with what both conversions make of it: both round half to
// even; Rnd16 keeps the low 16 bits and gives 0 outside int64, RndRow32 (a
// finer screen's rows) stays whole and is held within +-2^30.
const struct {
  double X;
  int16_t Low16;
  int32_t Row;
} cases[] = {
    {2.5, 2, 2},
    {3.5, 4, 4},
    {-2.5, -2, -2},
    {-3.5, -4, -4},
    {0.49999999999999994, 0, 0},
    {-0.5, 0, 0},
    {65537.0, 1, 65537},
    {65537.4, 1, 65537},
    {32768.0, -32768, 32768},
    {-32769.0, 32767, -32769},
    {-40000.5, 25536, -40000},
    {1073741823.5, 0, 1073741824},
    {1073741825.0, 1, 1073741824},
    {9223372036854774784.0, -1024, 1073741824},
    {-9223372036854775808.0, 0, -1073741824},
    {9223372036854775808.0, 0, 1073741824},
    {1e300, 0, 1073741824},
    {-1e300, 0, -1073741824},
    {inf, 0, 1073741824},
    {-inf, 0, -1073741824},
    {std::nan(""), 0, 0},
};

TEST(Rnd16Test, RoundsHalfToEvenKeepsTheLow16BitsAndGivesZeroOutsideInt64) {
  for (const auto& k : cases) EXPECT_EQ(k.Low16, Rnd16(k.X)) << k.X;
}

TEST(RndRow32Test, RoundsHalfToEvenAndHoldsFarRowsAndNaNWithinRange) {
  for (const auto& k : cases) EXPECT_EQ(k.Row, RndRow32(k.X)) << k.X;
}

}  // namespace
