// Sandstone octagon tiles with small teal squares set diagonally where
// four tiles meet.
#include "hash_noise.h"
#include "palette.h"
#include "textures.h"

namespace {

constexpr int Tile = 16;
constexpr int InsetRadius = 4;
constexpr uint32_t Seed = 0x44u;

uint8_t TileTexel(int u, int v) {
  const int dx = GridDistance(u, Tile), dy = GridDistance(v, Tile);
  const int grain = (TiledFractal(u, v, 8, 3, Seed) - 128) / 40;
  // dx + dy is the diagonal-step distance to the nearest tile corner, which makes the inset a
  // diamond. At u = 14, v = 18 both are 2, so the texel is on the darker rim. This test must
  // precede the grout test, or the lines at dx == 0 and dy == 0 would cut through the inset.
  if (dx + dy <= InsetRadius) return RampColour(Teal, 8 + grain - (dx + dy == InsetRadius ? 2 : 0));
  if (dx + dy == InsetRadius + 1 || dx == 0 || dy == 0) return RampColour(Grey, 6 + grain / 2);
  const uint32_t h = Hash(static_cast<uint32_t>(u / Tile), static_cast<uint32_t>(v / Tile), Seed);
  int shade = 11 + static_cast<int>(h % 3) - 1 + grain;
  // Keeping only values near the noise's midpoint leaves thin winding lines.
  const int vein = TiledFractal(u, v, 4, 3, Seed + 9) - 128;
  if (vein > -5 && vein < 5) shade -= 2;
  const int tx = u % Tile, ty = v % Tile;
  if (tx == 1 || ty == 1) shade += 1;
  if (tx == Tile - 1 || ty == Tile - 1) shade -= 1;
  return RampColour(Sand, shade);
}

}  // namespace

TexturePage MakeFloorTiles() {
  return PaintPage([](int u, int v) { return TileTexel(u, v); });
}
