// The engine's integers are 16-bit two's complement and wrap: one
// conversion for every place that keeps a result at that width.
#pragma once
#include <cstdint>

inline int16_t Wrap16(int32_t x) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(x))); }
