// Large sandstone blocks in courses of two per page, every other course
// shifted by half a block, with layered grain and sunken mortar joints.
#include "courtyard_pages.h"
#include "hash_noise.h"

namespace {

constexpr int CourseHeight = 16;
constexpr int BlockWidth = 32;
constexpr uint32_t Seed = 0x53u;
constexpr Rgb8 Sandstone{204, 162, 104};
constexpr Rgb8 Mortar{118, 100, 78};

Rgb8 BlockColour(int x, int y) {
  const int course = y / CourseHeight;
  const int shifted = (x + (course % 2) * (BlockWidth / 2)) % 64;
  const int bx = shifted % BlockWidth, by = y % CourseHeight;
  const int grain = TiledFractal(x, y, 8, 3, Seed) - 128;
  if (bx == 0 || by == 0) return Scale(Mortar, 256 + grain / 2);
  const uint32_t h = Hash(static_cast<uint32_t>(course), static_cast<uint32_t>(shifted / BlockWidth), Seed);
  int light = 240 + static_cast<int>(h % 40u) - 20 + grain / 3;
  light += (TiledNoise(x, y * 3, 1, 16, Seed + 4) - 128) / 10;  // the stone's layers run along the course
  if (by == 1 || bx == 1) light += 26;
  if (by == CourseHeight - 1 || bx == BlockWidth - 1) light -= 40;
  const Rgb8 tint = (h >> 8) % 3u == 0 ? Rgb8{214, 150, 96} : Sandstone;
  return Scale(tint, light);
}

}  // namespace

CourtyardPicture MakeSandstoneBlocks() {
  return PaintPicture("03-sandstone-blocks.png", [](int x, int y) { return BlockColour(x, y); });
}
