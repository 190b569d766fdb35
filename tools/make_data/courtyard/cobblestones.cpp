// Rounded cobblestones: each stone is the region nearest one jittered point
// of a 4x4 grid that wraps at the page's edges, darker towards its rim.
#include "courtyard_pages.h"
#include "hash_noise.h"

namespace {

constexpr int Cells = 4;
constexpr int Cell = 64 / Cells;
constexpr uint32_t Seed = 0x54u;
constexpr Rgb8 Stones[3] = {{150, 144, 136}, {132, 124, 118}, {160, 146, 124}};
constexpr Rgb8 Gap{46, 42, 38};

struct Nearest {
  int First = 1 << 30, Second = 1 << 30;
  uint32_t Stone = 0;
};

// The distances (squared) to the nearest two stone centres, wrapping around.
Nearest FindStones(int x, int y) {
  Nearest n;
  for (int cy = -1; cy <= Cells; ++cy)
    for (int cx = -1; cx <= Cells; ++cx) {
      const uint32_t wx = static_cast<uint32_t>((cx + Cells) % Cells), wy = static_cast<uint32_t>((cy + Cells) % Cells);
      const uint32_t h = Hash(wx, wy, Seed);
      const int px = cx * Cell + 3 + static_cast<int>(h % 10u), py = cy * Cell + 3 + static_cast<int>((h >> 8) % 10u);
      const int d = (x - px) * (x - px) + (y - py) * (y - py);
      if (d < n.First) {
        n.Second = n.First;
        n.First = d;
        n.Stone = h;
      } else if (d < n.Second) {
        n.Second = d;
      }
    }
  return n;
}

Rgb8 StoneColour(int x, int y) {
  const Nearest n = FindStones(x, y);
  const int edge = n.Second - n.First;  // small near the boundary between two stones
  const int grain = (TiledFractal(x, y, 16, 2, Seed + 1) - 128) / 3;
  if (edge < 18) return Scale(Gap, 256 + grain);
  const int rim = edge < 80 ? (80 - edge) : 0;
  return Scale(Stones[(n.Stone >> 16) % 3u], 250 - rim + grain - n.First / 12);
}

}  // namespace

CourtyardPicture MakeCobblestones() {
  return PaintPicture("04-cobblestones.png", [](int x, int y) { return StoneColour(x, y); });
}
