// Glazed ceramic tiles in sea colours, four by four, each lit from the top
// left with a soft gloss, set in pale grout.
#include "courtyard_pages.h"
#include "hash_noise.h"

namespace {

constexpr int Tile = 16;
constexpr uint32_t Seed = 0x52u;
constexpr Rgb8 Grout{176, 172, 158};
constexpr Rgb8 Glazes[3] = {{28, 116, 124}, {22, 92, 132}, {40, 132, 112}};

Rgb8 TileColour(int x, int y) {
  const int tx = x % Tile, ty = y % Tile;
  if (tx == 0 || ty == 0) return Scale(Grout, 224 + (TiledFractal(x, y, 16, 2, Seed) - 128) / 4);
  const uint32_t h = Hash(static_cast<uint32_t>(x / Tile), static_cast<uint32_t>(y / Tile), Seed);
  Rgb8 glaze = Glazes[h % 3u];
  int light = 236 + static_cast<int>((h >> 4) % 24u) - (tx + ty) * 2;
  if (tx == 1 || ty == 1) light += 40;
  if (tx == Tile - 1 || ty == Tile - 1) light -= 50;
  light += (TiledFractal(x, y, 8, 3, Seed + 2) - 128) / 6;
  glaze = Scale(glaze, light);
  const int gloss = (tx - 5) * (tx - 5) + (ty - 5) * (ty - 5);
  return gloss < 9 ? Blend(glaze, {230, 245, 240}, 120 - gloss * 12) : glaze;
}

}  // namespace

CourtyardPicture MakeGlazedTiles() {
  return PaintPicture("02-glazed-tiles.png", [](int x, int y) { return TileColour(x, y); });
}
