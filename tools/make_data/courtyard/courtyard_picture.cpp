#include "courtyard_picture.h"

#include <algorithm>

namespace {

int Clamp(int v) { return std::clamp(v, 0, 255); }

}  // namespace

Rgb8 Blend(const Rgb8& a, const Rgb8& b, int t) {
  t = std::clamp(t, 0, 256);
  return {a.R + (b.R - a.R) * t / 256, a.G + (b.G - a.G) * t / 256, a.B + (b.B - a.B) * t / 256};
}

Rgb8 Scale(const Rgb8& c, int k) { return {Clamp(c.R * k / 256), Clamp(c.G * k / 256), Clamp(c.B * k / 256)}; }
