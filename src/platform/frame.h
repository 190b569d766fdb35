// A picture of palette indices that the engine draws into and a platform
// shows: pixel (x, y) is byte y * Stride + x.
#pragma once
#include <cstdint>

struct Frame {
  uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;

  uint8_t* Row(int y) const { return Pixels + y * Stride; }
  uint8_t& At(int x, int y) const { return Pixels[y * Stride + x]; }
};
