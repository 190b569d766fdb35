// A wall grown over with ivy: clusters of leaves in many greens over deep
// shadow, lit from above.
#include "courtyard_pages.h"
#include "hash_noise.h"

namespace {

constexpr uint32_t Seed = 0x55u;
constexpr Rgb8 Shadow{14, 32, 16};
constexpr Rgb8 Leaf{70, 138, 48};
constexpr Rgb8 Sunlit{150, 196, 84};

Rgb8 IvyColour(int x, int y) {
  const int cluster = TiledFractal(x, y, 8, 3, Seed);
  const int leaf = TiledNoise(x, y, 16, 16, Seed + 1);
  const int depth = cluster + (leaf - 128) / 2;
  if (depth < 110) return Blend(Shadow, Leaf, depth < 60 ? 0 : (depth - 60) * 2);
  const Rgb8 lit = Blend(Leaf, Sunlit, (TiledNoise(x, y - 1, 16, 16, Seed + 1) - leaf) * 6 + 96);
  return Scale(lit, 200 + (depth - 110) / 2);
}

}  // namespace

CourtyardPicture MakeIvy() {
  return PaintPicture("05-ivy.png", [](int x, int y) { return IvyColour(x, y); });
}
