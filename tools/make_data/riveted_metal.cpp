// Brushed steel plates held by rows of rivets along their edges.
#include "hash_noise.h"
#include "palette.h"
#include "textures.h"

namespace {

constexpr int Plate = 32;
constexpr int RivetSpacing = 8;
constexpr int RivetInset = 4;
constexpr uint32_t Seed = 0x22u;

bool IsRivetCentre(int px, int py) {
  const bool onEdgeRow = py == RivetInset || py == Plate - RivetInset;
  const bool onEdgeColumn = px == RivetInset || px == Plate - RivetInset;
  return (onEdgeRow && px % RivetSpacing == RivetInset) || (onEdgeColumn && py % RivetSpacing == RivetInset);
}

// A rivet is a small dome lit from the top left, with its shadow below right.
bool RivetShade(int px, int py, int& shade) {
  for (int dx = -2; dx <= 1; ++dx) {
    for (int dy = -2; dy <= 1; ++dy) {
      if (!IsRivetCentre((px + dx + Plate) % Plate, (py + dy + Plate) % Plate)) continue;
      const int ox = -dx, oy = -dy;  // offset of this texel from the centre
      if (ox == 2 || oy == 2) {
        if (ox >= 0 && oy >= 0) {
          shade -= 3;
          return false;
        }
        continue;
      }
      shade = 12 - 2 * (ox + oy);
      return true;
    }
  }
  return false;
}

int MetalShade(int u, int v) {
  const int px = u % Plate, py = v % Plate;
  if (px == 0 || py == 0) return 3;
  if (px == 1 || py == 1) return 13;
  if (px == Plate - 1 || py == Plate - 1) return 6;
  int shade = 9 + (TiledNoise(u, v, 2, 32, Seed) - 128) / 64 + (TiledFractal(u, v, 16, 2, Seed + 7) - 128) / 80;
  const int wear = TiledFractal(u, v, 4, 3, Seed + 3) - 150;
  if (wear > 0) shade -= wear / 12;
  RivetShade(px, py, shade);
  return shade;
}

}  // namespace

TexturePage MakeRivetedMetal() {
  return PaintPage([](int u, int v) { return RampColour(Steel, MetalShade(u, v)); });
}
