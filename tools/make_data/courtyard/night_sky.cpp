// A night sky: deep blue with drifting haze and scattered stars, a few of
// them bright enough to show a small cross.
#include "courtyard_pages.h"
#include "hash_noise.h"

namespace {

constexpr uint32_t Seed = 0x51u;
constexpr Rgb8 Night{10, 14, 40};
constexpr Rgb8 Haze{34, 42, 84};

bool IsBrightStar(int x, int y) {
  return (Hash(static_cast<uint32_t>(x & 63), static_cast<uint32_t>(y & 63), Seed + 1) % 509u) == 0;
}

Rgb8 SkyColour(int x, int y) {
  const int haze = TiledFractal(x, y, 4, 3, Seed);
  Rgb8 sky = Blend(Night, Haze, haze > 128 ? (haze - 128) * 2 : 0);
  const uint32_t h = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), Seed);
  if (IsBrightStar(x, y)) return {250, 248, 230};
  if (IsBrightStar(x - 1, y) || IsBrightStar(x + 1, y) || IsBrightStar(x, y - 1) || IsBrightStar(x, y + 1))
    return Blend(sky, {200, 205, 235}, 150);
  if (h % 47u == 0) return Blend(sky, {220, 220, 255}, 90 + static_cast<int>((h >> 8) % 120u));
  return sky;
}

}  // namespace

CourtyardPicture MakeNightSky() {
  return PaintPicture("06-night-sky.png", [](int x, int y) { return SkyColour(x, y); });
}
