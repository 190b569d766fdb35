// The sine and cosine of an 8-bit angle (256 units per turn) as a
// floating-point unit with extended precision finds them: the angle times pi,
// both with a 64-bit significand, over 128. Worked out in integers and plain
// double arithmetic, so every host gets the same bits.
#pragma once
#include <cstdint>

struct AngleSineCosine {
  double Sin;
  double Cos;
};

// Near enough to the exact sine and cosine of the extended angle that each
// rounds to the same float; at the quarter turns the result is the tiny
// non-zero value that the extended pi leaves, not 0.
AngleSineCosine SineCosineOfAngle(uint8_t angle);
