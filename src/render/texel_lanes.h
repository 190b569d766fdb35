// Eight 16-bit texture coordinates side by side, for the pixel loops: lane
// arithmetic wraps at 16 bits exactly as the coordinates themselves do.
#pragma once
#include <cstdint>

typedef uint16_t TexelLanes __attribute__((vector_size(16)));

inline constexpr TexelLanes LaneNumbers = {0, 1, 2, 3, 4, 5, 6, 7};
