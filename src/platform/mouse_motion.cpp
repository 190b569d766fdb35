#include "platform/mouse_motion.h"

#include <algorithm>

namespace {

int16_t TakeCounts(int64_t& pixels) {
  const int64_t counts = std::clamp<int64_t>(pixels / PixelsPerCount, INT16_MIN, INT16_MAX);
  pixels = std::clamp<int64_t>(pixels - counts * PixelsPerCount, -(PixelsPerCount - 1), PixelsPerCount - 1);
  return static_cast<int16_t>(counts);
}

}  // namespace

void MouseMotion::Add(int xPixels, int yPixels) {
  x_ += xPixels;
  y_ += yPixels;
}

void MouseMotion::Take(int16_t& dx, int16_t& dy) {
  dx = TakeCounts(x_);
  dy = TakeCounts(y_);
}
