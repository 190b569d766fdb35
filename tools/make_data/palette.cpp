#include "palette.h"

namespace {

struct Rgb {
  int R, G, B;
};

// Full brightness of each ramp, in 6-bit intensities.
constexpr Rgb RampTop[ShadesPerRamp] = {
    {58, 60, 63},  // Slate
    {60, 60, 60},  // Grey
    {60, 56, 49},  // Stone
    {58, 27, 19},  // BrickRed
    {63, 39, 22},  // Terracotta
    {63, 54, 38},  // Sand
    {63, 61, 52},  // Cream
    {56, 37, 20},  // Wood
    {44, 24, 15},  // DarkWood
    {46, 47, 24},  // Olive
    {30, 50, 28},  // Moss
    {20, 50, 50},  // Teal
    {40, 48, 58},  // Steel
    {26, 34, 63},  // Blue
    {63, 50, 18},  // Ochre
    {46, 31, 54},  // Plum
};

// The darkest non-black slate: a calm navy behind the view and the text.
constexpr Rgb SlateBottom = {5, 7, 13};

int Scaled(int full, int shade) { return (full * (shade + 1) * 2 + ShadesPerRamp) / (2 * ShadesPerRamp); }

int Between(int from, int to, int step, int steps) { return from + ((to - from) * step * 2 + steps) / (2 * steps); }

Rgb ShadeOf(int ramp, int shade) {
  const Rgb top = RampTop[ramp];
  if (ramp != Slate) return {Scaled(top.R, shade), Scaled(top.G, shade), Scaled(top.B, shade)};
  if (shade == 0) return {0, 0, 0};
  const int steps = BrightestShade - 1;
  return {Between(SlateBottom.R, top.R, shade - 1, steps), Between(SlateBottom.G, top.G, shade - 1, steps),
          Between(SlateBottom.B, top.B, shade - 1, steps)};
}

}  // namespace

uint8_t RampColour(int ramp, int shade) {
  if (shade < 0) shade = 0;
  if (shade > BrightestShade) shade = BrightestShade;
  return static_cast<uint8_t>(ramp * ShadesPerRamp + shade);
}

std::array<uint8_t, 768> MakePalette() {
  std::array<uint8_t, 768> palette{};
  for (int ramp = 0; ramp < ShadesPerRamp; ++ramp) {
    for (int shade = 0; shade < ShadesPerRamp; ++shade) {
      const Rgb c = ShadeOf(ramp, shade);
      const int i = RampColour(ramp, shade) * 3;
      palette[i] = static_cast<uint8_t>(c.R);
      palette[i + 1] = static_cast<uint8_t>(c.G);
      palette[i + 2] = static_cast<uint8_t>(c.B);
    }
  }
  return palette;
}
