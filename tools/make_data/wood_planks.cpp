// Horizontal oak planks, 8 texels wide, with staggered butt joints.
#include "hash_noise.h"
#include "palette.h"
#include "textures.h"

namespace {

constexpr int PlankHeight = 8;
constexpr uint32_t Seed = 0x55u;

uint8_t PlankTexel(int u, int v) {
  const int plank = v / PlankHeight, row = v % PlankHeight;
  const int joint = static_cast<int>(Hash(static_cast<uint32_t>(plank), 0, Seed) % 64);
  const int x = (u - joint + PageSize) % PageSize;
  if (row == 0) return RampColour(DarkWood, 3);
  if (x == 0) return RampColour(DarkWood, 4);
  const int grain = TiledNoise(u, v, 2, 32, Seed + 1) - 128;
  const int ring = (TiledNoise(u, v, 4, 16, Seed + 2) / 16) % 3;
  int shade =
      10 + grain / 40 - (ring == 0 ? 1 : 0) + static_cast<int>(Hash(static_cast<uint32_t>(plank), 1, Seed) % 3) - 1;
  if (row == 1) shade += 1;
  if (row == PlankHeight - 1) shade -= 1;
  return RampColour(Wood, shade);
}

}  // namespace

TexturePage MakeWoodPlanks() {
  return PaintPage([](int u, int v) { return PlankTexel(u, v); });
}
