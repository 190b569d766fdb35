// The pictures of things that stand in a room, upright and facing the
// viewer: colour 0 is clear, so that what lies behind shows round them. The
// feet stand on row 63. Each is lit from the viewer's side, brightest down
// its middle, as a round body looks.
#include <algorithm>
#include <cstdlib>

#include "hash_noise.h"
#include "palette.h"
#include "textures.h"

namespace {

constexpr uint8_t Clear = 0;

// The shade of a round body across it: full down the middle, darker at the sides.
int Rounded(int u, int centre, int halfWidth, int bright, int dark) {
  const int off = std::abs(u - centre) * 16 / (halfWidth + 1);
  return bright - (bright - dark) * off * off / 256;
}

uint8_t LampTexel(int u, int v) {
  const int du = std::abs(u - 32);
  if (v >= 58) return du <= 12 - (v - 58) / 2 ? RampColour(Steel, Rounded(u, 32, 12, 11, 4)) : Clear;  // the foot
  if (v >= 20) return du <= 2 ? RampColour(Steel, Rounded(u, 32, 2, 12, 7)) : Clear;                   // the post
  if (v >= 16) return du <= 6 ? RampColour(DarkWood, 6) : Clear;                                       // the collar
  if (v >= 2) {
    const int half = 8 + (16 - v) / 2;  // the shade widens downward
    if (du > half) return Clear;
    return du >= half - 1 ? RampColour(Ochre, 9) : RampColour(Cream, Rounded(u, 32, half, 15, 11));
  }
  return du <= 6 ? RampColour(Ochre, 8) : Clear;
}

uint8_t BarrelTexel(int u, int v) {
  if (v < 14) return Clear;
  const int y = v - 14;                           // 0..49 down the barrel
  const int bulge = (25 - std::abs(y - 25)) / 5;  // widest at its middle
  const int half = 17 + bulge;
  if (std::abs(u - 32) > half) return Clear;
  if (y == 0) return RampColour(DarkWood, 5);  // the lid's rim
  const bool hoop = y == 6 || y == 7 || y == 42 || y == 43;
  if (hoop) return RampColour(Steel, Rounded(u, 32, half, 10, 3));
  const bool stave = (u - 32 + 64) % 7 == 0;
  const int grain = TiledNoise(u, v, 2, 16, 0x3Bu) / 64 - 2;
  return RampColour(Wood, Rounded(u, 32, half, 12, 4) - (stave ? 3 : 0) + grain / 2);
}

uint8_t PillarTexel(int u, int v) {
  const int du = std::abs(u - 32);
  if (v < 6) return du <= 18 ? RampColour(Stone, Rounded(u, 32, 18, 13, 6) - (v == 5 ? 3 : 0)) : Clear;     // capital
  if (v >= 58) return du <= 18 ? RampColour(Stone, Rounded(u, 32, 18, 12, 5) - (v == 58 ? 3 : 0)) : Clear;  // base
  if (du > 12) return Clear;
  const bool flute = (u - 32 + 64) % 6 == 0;
  const int grain = TiledNoise(u, v, 4, 16, 0x7Du) / 64 - 2;
  return RampColour(Stone, Rounded(u, 32, 12, 14, 6) - (flute ? 3 : 0) + grain / 2);
}

uint8_t PlantTexel(int u, int v) {
  const int du = std::abs(u - 32);
  if (v >= 44) {  // the pot, narrower at its foot
    const int half = 14 - (v - 44) / 4;
    if (du > half) return Clear;
    return RampColour(Terracotta, Rounded(u, 32, half, v <= 46 ? 10 : 12, 4) - (v == 47 ? 3 : 0));
  }
  // Leaves: a bushy crown whose edge the noise frays.
  const int dy = v - 26;
  const int edge = 20 * 20 - (du * du + dy * dy * 3 / 2);
  const int fray = TiledNoise(u, v, 8, 8, 0x91u) - 128;
  if (edge + fray * 3 < 0) return Clear;
  const int leaf = TiledNoise(u, v, 16, 4, 0x92u) / 32;
  return RampColour(leaf % 3 == 0 ? Olive : Moss,
                    Rounded(u, 32, 22, 13, 5) - (v < 14 ? 0 : (v - 14) / 8) + leaf % 3 - 1);
}

// A day sky for a sky ceiling: blue, paler towards the horizon (row 63),
// with soft clouds that tile across.
uint8_t SkyTexel(int u, int v) {
  const int cloud = TiledNoise(u, v, 4, 16, 0xC1u) + TiledNoise(u, v, 8, 8, 0xC2u) / 2 - 180;
  if (cloud > 20 && v < 52) return RampColour(Slate, 12 + std::min(cloud / 24, 3));
  return RampColour(Blue, 9 + v / 12);
}

}  // namespace

TexturePage MakeLamp() { return PaintPage(LampTexel); }
TexturePage MakeBarrel() { return PaintPage(BarrelTexel); }
TexturePage MakePillar() { return PaintPage(PillarTexel); }
TexturePage MakePlant() { return PaintPage(PlantTexel); }
TexturePage MakeDaySky() { return PaintPage(SkyTexel); }

std::vector<TexturePage> MakeKeepPages() {
  std::vector<TexturePage> pages = MakeTexturePages();
  for (const TexturePage& page : {MakeLamp(), MakeBarrel(), MakePillar(), MakePlant(), MakeDaySky()})
    pages.push_back(page);
  return pages;
}
