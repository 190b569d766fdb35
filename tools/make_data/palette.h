// The palette: colour 0 black, then sixteen ramps of sixteen shades, each
// running from near black up to the full colour, so that the shade table
// finds a close darker version of every colour at every distance.
#pragma once
#include <array>
#include <cstdint>

enum Ramp : int {
  Slate = 0,  // also the screen's background (colour 1) and text colour (15)
  Grey,
  Stone,
  BrickRed,
  Terracotta,
  Sand,
  Cream,
  Wood,
  DarkWood,
  Olive,
  Moss,
  Teal,
  Steel,
  Blue,
  Ochre,
  Plum,
};

constexpr int ShadesPerRamp = 16;
constexpr int BrightestShade = ShadesPerRamp - 1;

// The palette index of a shade (0 darkest to 15 full; clamped) of a ramp.
uint8_t RampColour(int ramp, int shade);

// 256 colours of red, green, blue, 0..63 each.
std::array<uint8_t, 768> MakePalette();
