// The viewer: where it stands and looks, and how it falls.
#pragma once
#include <cstdint>

struct Viewer {
  int16_t PlayerX = 0;
  int16_t PlayerY = 0;
  int16_t CurrentRoom = 0;
  uint8_t Angle = 0;    // 256 units per full turn
  int16_t Pitch = 0;    // vertical look offset in screen rows
  int16_t PlayerZ = 0;  // height of the feet; the eye is 32 units higher
  int16_t FallSpeed = 0;
  // SinTable[Angle] and CosTable[Angle], as the pass keeps them for the walk.
  int16_t HeadingSin = 0;
  int16_t HeadingCos = 0;
};
