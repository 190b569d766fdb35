// Square acoustic panels, two by two per page, in a grid of dark grooves.
#include "hash_noise.h"
#include "palette.h"
#include "textures.h"

namespace {

constexpr int Panel = 32;
constexpr uint32_t Seed = 0x11u;

int PanelShade(int u, int v) {
  const int px = u % Panel, py = v % Panel;
  if (px == 0 || py == 0) return 4;
  if (px == Panel - 1 || py == Panel - 1) return 8;
  if (px == 1 || py == 1) return 14;
  int shade = 11 + (TiledFractal(u, v, 8, 3, Seed) - 128) / 72;
  if ((Hash(static_cast<uint32_t>(u), static_cast<uint32_t>(v), Seed) & 31u) == 0) shade -= 2;
  return shade;
}

}  // namespace

TexturePage MakeCeilingPanels() {
  return PaintPage([](int u, int v) { return RampColour(Cream, PanelShade(u, v)); });
}
