// The shade builder's own arithmetic, done exactly in integers so that every
// host builds the same table. The level factor, the dimmed target components
// and each distance keep a 40-bit significand, rounded to nearest with halves
// away from zero; every other step keeps a 64-bit significand, rounded to
// nearest with ties to even (an x87 extended register's precision).
//
// No value needs a floating exponent. The factor and the targets lie below
// 2^8, and a non-zero one is at least 1/254 > 2^-8, so the last of its 40 bits
// weighs at least 2^-47: they are whole multiples of 2^-48. A difference of a
// target and a colour byte is then exact (56 bits), its square a whole
// multiple of 2^-96 below 2^112, and so is every sum and distance (below 2^114).
#pragma once
#include <cstdint>

#include "platform/wide_rounding.h"

using ShadeFixed = uint64_t;         // factor and targets, in units of 2^-48
using ShadeDistanceUnits = Uint128;  // distances, in units of 2^-96
constexpr int ShadeFractionBits = 48;

// level / 254, rounded to 64 bits and then to 40.
ShadeFixed ShadeFactor(int level);

// One component of a colour dimmed by the factor, rounded to 40 bits.
ShadeFixed ShadeTarget(uint8_t component, ShadeFixed factor);

// ((tR - red)^2 + (tG - green)^2) + (tB - blue)^2, each square and sum
// rounded to 64 bits, the distance to 40.
ShadeDistanceUnits ShadeDistance(const ShadeFixed target[3], const uint8_t* colour);
