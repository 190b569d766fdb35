/*
 * Cuts x at its bit length and rounds by comparing the dropped bits with half a unit.
 */
#include "platform/wide_rounding.h"

#include <bit>

namespace {

int BitLength(Uint128 x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<uint64_t>(x));
}

}  // namespace

Uint128 RoundToSignificand(Uint128 x, int bits, Halves halves) {
  const int dropped = BitLength(x) - bits;
  // Also keeps the shift by dropped - 1 below from going negative.
  if (dropped <= 0) return x;
  const Uint128 one = 1;
  Uint128 kept = x >> dropped;
  const Uint128 rest = x & ((one << dropped) - 1), half = one << (dropped - 1);
  // 9 to 3 bits ties with kept 4: ToEven gives 8, AwayFromZero 10.
  if (rest > half || (rest == half && (halves == Halves::AwayFromZero || (kept & 1) != 0))) ++kept;
  return kept << dropped;  // a carry into the next power of two stays exact
}
