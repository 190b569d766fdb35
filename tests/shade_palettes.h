// Palettes that put the shade search to the test, and the exact search that
// the rounded one must agree with wherever no two colours tie.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "shade_reference.h"

using PaletteBytes = std::array<uint8_t, 768>;

// GAMEPAL.DAT as the data generator writes it.
PaletteBytes GeneratedPalette();

// 127 |c|^2 - level (s . c): 127 times the exact distance of c from s dimmed
// to the level, less a part that is the same for every c.
int64_t ExactKey(const uint8_t* source, int level, const uint8_t* c);

// The lowest-numbered colour of the smallest exact distance.
uint8_t ExactShade(const uint8_t* palette, int level, int s);

// How the pair of one tie case is meant to be decided.
enum class TieKind {
  HigherIndexWins,  // the rounded distances favour the later colour
  FactorDecides,    // an unrounded factor would pick the other colour
  TargetDecides,    // unrounded targets would pick the other colour
  DistanceDecides,  // unrounded distances would pick the other colour
  HalfwayDecides,   // halves to even would pick the other colour
};
constexpr int TieKinds = 5;

ShadeRounding WithoutRoundingFor(TieKind kind);

// Colour Source dimmed to Level lies exactly as far from colour First as
// from colour Second (First < Second), and the rounding decides between them.
struct TieCase {
  TieKind Kind;
  int Level;
  int Source, First, Second;
};

struct TiePalette {
  PaletteBytes Colours{};
  std::vector<TieCase> Cases;
};

// 85 tie cases (source, first, second at 3u, 3u + 1, 3u + 2) at levels other
// than 0, 127 and 254, and colour 255 a copy of colour 1. Components go up
// to maxComponent.
TiePalette MakeTiePalette(uint32_t seed, int maxComponent);

// 256 colours drawn from `distinct` random ones with components up to maxComponent.
PaletteBytes PaletteWithDuplicates(uint32_t seed, int distinct, int maxComponent);

PaletteBytes UniformPalette(uint8_t red, uint8_t green, uint8_t blue);
