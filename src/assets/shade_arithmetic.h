// The shade builder's own arithmetic. The level factor, the dimmed target
// components and each distance are held with a 40-bit significand, rounded to
// nearest with halves away from zero; every other step is long double (the x87
// extended format on the targets we build for: 64-bit significand, ties to even).
#pragma once
#include <cstdint>

long double RoundTo40Bits(long double x);

// level / 254, rounded to 40 bits.
long double ShadeFactor(int level);

// One component of a colour dimmed by the factor, rounded to 40 bits.
long double ShadeTarget(uint8_t component, long double factor);

// ((tR - red)^2 + (tG - green)^2) + (tB - blue)^2, rounded to 40 bits.
long double ShadeDistance(const long double target[3], const uint8_t* colour);
