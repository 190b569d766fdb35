// Pale limestone flags in two sizes, laid in a repeating pattern with thin
// joints: plain enough for floors, walls and ceilings alike.
#include "courtyard_pages.h"
#include "hash_noise.h"

namespace {

constexpr uint32_t Seed = 0x56u;
constexpr Rgb8 Limestone{200, 194, 176};
constexpr Rgb8 Joint{92, 88, 80};

// The slab's number, and the pixel's place in it: a 32x32 flag in the top
// left and bottom right quarters, pairs of 32x16 flags in the other two.
struct SlabAt {
  int Index, X, Y, Width, Height;
};

SlabAt FindSlab(int x, int y) {
  const int qx = x / 32, qy = y / 32;
  if (qx == qy) return {qx * 2, x % 32, y % 32, 32, 32};
  const int half = (y % 32) / 16;
  return {4 + qy * 2 + half, x % 32, y % 16, 32, 16};
}

Rgb8 FlagColour(int x, int y) {
  const SlabAt s = FindSlab(x, y);
  const int grain = TiledFractal(x, y, 8, 3, Seed) - 128;
  if (s.X == 0 || s.Y == 0) return Scale(Joint, 256 + grain / 2);
  const uint32_t h = Hash(static_cast<uint32_t>(s.Index), 0, Seed);
  int light = 236 + static_cast<int>(h % 28u) - 14 + grain / 4;
  if (s.X == 1 || s.Y == 1) light += 18;
  if (s.X == s.Width - 1 || s.Y == s.Height - 1) light -= 30;
  if ((Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), Seed + 1) & 63u) == 0) light -= 24;  // pits
  const Rgb8 tint = Blend(Limestone, {206, 186, 160}, static_cast<int>((h >> 8) % 160u));
  return Scale(tint, light);
}

}  // namespace

CourtyardPicture MakeFlagstones() {
  return PaintPicture("01-flagstones.png", [](int x, int y) { return FlagColour(x, y); });
}
