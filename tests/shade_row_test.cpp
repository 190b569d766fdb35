// The shade rows against the literal search, on palettes whose outcomes
// depend on duplicates, exact ties and each rounding step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/shade_arithmetic.h"
#include "assets/shades.h"
#include "shade_palettes.h"
#include "shade_reference.h"
#include "x87_oracle.h"

namespace {

// Wraps the array so that a row can be returned by value.
struct Row {
  uint8_t Colour[256];
};

Row FastRow(const PaletteBytes& palette, int level) {
  Row row;
  ComputeShadeRow(palette.data(), level, row.Colour);
  return row;
}

// Works in long double, so the tests that call it skip hosts without the extended format.
Row LiteralRow(const PaletteBytes& palette, int level) {
  Row row;
  ReferenceShadeRow(palette.data(), level, row.Colour);
  return row;
}

// Every candidate of every colour, in the engine's own arithmetic.
Row LiteralRowOnAnyHost(const PaletteBytes& palette, int level) {
  Row row;
  const ShadeFixed f = ShadeFactor(level);
  for (int s = 0; s < 256; ++s) {
    const uint8_t* source = palette.data() + 3 * s;
    const ShadeFixed target[3] = {ShadeTarget(source[0], f), ShadeTarget(source[1], f), ShadeTarget(source[2], f)};
    int best = 0;
    // Above any possible distance, which is at most 3 * 255^2 = 195075, so colour 0 is taken first
    // whatever the palette. The number has 18 bits and the shift adds 96, which stays within 128.
    ShadeDistanceUnits bestD = Uint128{196605} << (2 * ShadeFractionBits);
    for (int c = 0; c < 256; ++c) {
      const ShadeDistanceUnits d = ShadeDistance(target, palette.data() + 3 * c);
      // Strictly less: of equal distances the lowest index stays, which settles duplicates and
      // ties that survive the rounding.
      if (d < bestD) {
        bestD = d;
        best = c;
      }
    }
    row.Colour[s] = static_cast<uint8_t>(best);
  }
  return row;
}

// Stops at the first differing colour of a palette, since the ASSERT returns from this helper; a
// test that calls it again still checks its next palette. One literal row costs 256 * 256
// distances, which is why the larger sets use only some of the levels.
void ExpectRowsEqual(const PaletteBytes& palette, const std::vector<int>& levels, const std::string& name) {
  for (int level : levels) {
    const Row fast = FastRow(palette, level), literal = LiteralRow(palette, level);
    for (int s = 0; s < 256; ++s)
      ASSERT_EQ(fast.Colour[s], literal.Colour[s]) << name << ", level " << level << ", colour " << s;
  }
}

std::vector<int> AllLevels() {
  std::vector<int> levels;
  for (int level = 0; level < 255; ++level) levels.push_back(level);
  return levels;
}

// Both ends with their neighbours, both sides of the exact half at 127, and a few levels between.
const std::vector<int> SomeLevels = {0, 1, 2, 5, 63, 101, 126, 127, 128, 191, 252, 253, 254};

// The highest level: every distance is at its largest.
const std::vector<int> TopLevel = {254};

TEST(ShadeRow, EqualsLiteralSearchOnTheGeneratedPalette) {
  SKIP_WITHOUT_X87_ORACLE();
  ExpectRowsEqual(GeneratedPalette(), AllLevels(), "generated palette");
}

TEST(ShadeRow, EqualsLiteralSearchOnExactTies) {
  SKIP_WITHOUT_X87_ORACLE();
  ExpectRowsEqual(MakeTiePalette(1, 63).Colours, AllLevels(), "6-bit tie palette");
}

TEST(ShadeRow, EqualsLiteralSearchOnExactTiesOfFullBytes) {
  SKIP_WITHOUT_X87_ORACLE();
  const TiePalette ties = MakeTiePalette(2, 255);
  std::vector<int> levels = SomeLevels;
  // A pair was found for one level and is tied there, so without these additions the short list
  // would miss most of the ties. A level that occurs twice only repeats a check.
  for (const TieCase& c : ties.Cases) levels.push_back(c.Level);
  ExpectRowsEqual(ties.Colours, levels, "full-byte tie palette");
}

TEST(ShadeRow, EqualsLiteralSearchWithManyDuplicates) {
  SKIP_WITHOUT_X87_ORACLE();
  // With 6 colours in 256 places a colour has over 40 copies on average, so nearly every answer
  // depends on picking the lowest index among equals.
  ExpectRowsEqual(PaletteWithDuplicates(3, 6, 63), SomeLevels, "6 colours");
  ExpectRowsEqual(PaletteWithDuplicates(4, 40, 255), SomeLevels, "40 full-byte colours");
  ExpectRowsEqual(PaletteWithDuplicates(5, 200, 255), SomeLevels, "200 full-byte colours");
}

TEST(ShadeRow, EqualsLiteralSearchAtTheExtremesOfFullBytes) {
  SKIP_WITHOUT_X87_ORACLE();
  PaletteBytes extremes;
  const uint8_t values[] = {0, 1, 127, 128, 254, 255};
  // Reads c as a number in base 6 whose digits choose the components, red from the lowest: c = 100
  // has the digits 4, 4, 2 and gives (254, 254, 127). The 216 combinations are used up at c = 215,
  // and the last 40 colours repeat the first 40.
  for (int c = 0; c < 256; ++c)
    for (int i = 0; i < 3; ++i) extremes[3 * c + i] = values[(c / (i == 0 ? 1 : i == 1 ? 6 : 36)) % 6];
  ExpectRowsEqual(extremes, {0, 1, 3, 77, 127, 129, 200, 253, 254}, "extreme bytes");
}

// Needs no long double on the literal side, so it runs everywhere. Since the literal side uses the
// engine's own steps, it tests which colour the search picks, not whether the arithmetic is right;
// the oracle tests compare that.
TEST(ShadeRow, EqualsLiteralSearchInTheSameArithmeticOnAnyHost) {
  const std::vector<std::pair<std::string, PaletteBytes>> palettes = {
      {"generated", GeneratedPalette()},
      {"duplicates", PaletteWithDuplicates(8, 30, 255)},
  };
  for (const auto& [name, palette] : palettes)
    for (int level : SomeLevels) {
      const Row fast = FastRow(palette, level), literal = LiteralRowOnAnyHost(palette, level);
      for (int s = 0; s < 256; ++s)
        ASSERT_EQ(fast.Colour[s], literal.Colour[s]) << name << ", level " << level << ", colour " << s;
    }
}

// The tie palettes must make the rows depend on every rounding step: a search
// that skipped one, or that took the lower colour of an exact tie, differs.
TEST(ShadeRow, TiePaletteOutcomesDependOnEveryRounding) {
  SKIP_WITHOUT_X87_ORACLE();
  for (int maxComponent : {63, 255}) {
    const TiePalette ties = MakeTiePalette(maxComponent == 63 ? 1 : 2, maxComponent);
    int decided[TieKinds] = {};
    for (const TieCase& c : ties.Cases) {
      const uint8_t* palette = ties.Colours.data();
      const uint8_t shade = ReferenceShade(palette, c.Level, c.Source);
      ASSERT_EQ(ExactKey(palette + 3 * c.Source, c.Level, palette + 3 * c.First),
                ExactKey(palette + 3 * c.Source, c.Level, palette + 3 * c.Second));
      const bool isDecided = c.Kind == TieKind::HigherIndexWins
                                 ? shade == c.Second && ExactShade(palette, c.Level, c.Source) == c.First
                                 : shade != ReferenceShade(palette, c.Level, c.Source, WithoutRoundingFor(c.Kind));
      decided[static_cast<int>(c.Kind)] += isDecided;
    }
    for (int kind = 0; kind < TieKinds; ++kind)
      EXPECT_GT(decided[kind], 0) << "kind " << kind << ", components up to " << maxComponent;
  }
}

// Row 0 maps everything to black's nearest, row 254 each colour to its first
// copy, and row 127's targets are exact halves: their outcomes follow from
// integers alone.
TEST(ShadeRow, RowsWhoseOutcomeNeedsNoRounding) {
  std::vector<std::pair<std::string, PaletteBytes>> palettes = {
      {"generated", GeneratedPalette()},
      {"duplicates", PaletteWithDuplicates(6, 9, 255)},
  };
  if (HaveX87Oracle) {  // the tie palettes are found with the extended arithmetic
    palettes.push_back({"ties", MakeTiePalette(1, 63).Colours});
    palettes.push_back({"full-byte ties", MakeTiePalette(2, 255).Colours});
  }
  for (const auto& [name, palette] : palettes) {
    const uint8_t* p = palette.data();
    int darkest = 0;
    for (int c = 1; c < 256; ++c)
      if (p[3 * c] * p[3 * c] + p[3 * c + 1] * p[3 * c + 1] + p[3 * c + 2] * p[3 * c + 2] <
          p[3 * darkest] * p[3 * darkest] + p[3 * darkest + 1] * p[3 * darkest + 1] +
              p[3 * darkest + 2] * p[3 * darkest + 2])
        darkest = c;
    const Row dark = FastRow(palette, 0), full = FastRow(palette, 254), half = FastRow(palette, 127);
    for (int s = 0; s < 256; ++s) {
      EXPECT_EQ(dark.Colour[s], darkest) << name << ", colour " << s;
      int first = 0;
      while (p[3 * first] != p[3 * s] || p[3 * first + 1] != p[3 * s + 1] || p[3 * first + 2] != p[3 * s + 2]) ++first;
      EXPECT_EQ(full.Colour[s], first) << name << ", colour " << s;
      int nearest = 0;
      int64_t nearestD = 0;
      for (int c = 0; c < 256; ++c) {
        int64_t d = 0;  // four times the distance from half of colour s
        for (int i = 0; i < 3; ++i) d += (p[3 * s + i] - 2 * p[3 * c + i]) * (p[3 * s + i] - 2 * p[3 * c + i]);
        if (c == 0 || d < nearestD) {
          nearest = c;
          nearestD = d;
        }
      }
      EXPECT_EQ(half.Colour[s], nearest) << name << ", colour " << s;
    }
  }
}

TEST(ShadeRow, UniformPalettesGiveColourZeroEverywhere) {
  for (const PaletteBytes& palette :
       {UniformPalette(0, 0, 0), UniformPalette(17, 40, 63), UniformPalette(255, 255, 255)}) {
    for (int level = 0; level < 255; ++level) {
      const Row row = FastRow(palette, level);
      for (int s = 0; s < 256; ++s) ASSERT_EQ(row.Colour[s], 0) << "level " << level << ", colour " << s;
    }
  }
}

}  // namespace
