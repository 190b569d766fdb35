// Exact rounding of wide integers to a given number of significant bits: the
// rounding a floating-point unit applies to a result, done in integers so that
// it is the same on every host.
#pragma once
#include <cstdint>

__extension__ typedef unsigned __int128 Uint128;
__extension__ typedef __int128 Int128;

enum class Halves { AwayFromZero, ToEven };

// x rounded to the nearest number of `bits` significant bits, halves as given.
Uint128 RoundToSignificand(Uint128 x, int bits, Halves halves);
