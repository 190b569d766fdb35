// Pointer motion turned into mouse-driver counts, for the platforms whose
// pointer reports pixels.
#pragma once
#include <cstdint>

// A PC mouse driver counted about 200 mickeys per inch; a desktop pointer's
// pixels in relative mode are finer, so two of them make one count.
constexpr int PixelsPerCount = 2;

class MouseMotion {
 public:
  void Add(int xPixels, int yPixels);
  // The counts since the previous take, towards zero; the pixels left over
  // count towards the next take. A count beyond 16 bits is clamped.
  void Take(int16_t& dx, int16_t& dy);
  void Clear() { x_ = y_ = 0; }

 private:
  int64_t x_ = 0;
  int64_t y_ = 0;
};
