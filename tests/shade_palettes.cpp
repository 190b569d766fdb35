/*
 * Builds palettes whose nearest-colour searches are hard to get right, and answers the same
 * searches in whole numbers. For a tie palette, random sources and levels are drawn until two
 * colours near the dimmed source have equal integer keys and the reference distances decide
 * between them in the wanted way. That way is recognised by repeating the comparison with one
 * rounding changed. The tie search relies on long double, so its palettes depend on the host's
 * extended arithmetic as well as on the seed.
 */
#include "shade_palettes.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

#include "test_support.h"

PaletteBytes GeneratedPalette() {
  const std::string bytes = ReadFile(MakeDataDir(false) + "/GAMEPAL.DAT");
  // Keeps the copy below from reading past a short file. Bytes after the first 768 are ignored.
  if (bytes.size() < 768) throw std::runtime_error("GAMEPAL.DAT is shorter than a palette");
  PaletteBytes palette;
  std::memcpy(palette.data(), bytes.data(), palette.size());
  return palette;
}

// The squared distance holds -2 (level / 254)(s . c), which times 127 is -level (s . c), so no
// fraction is left. Keys compare only for one source and level and may be negative: source (200,
// 0, 0) at level 127 gives -1270000 for (100, 0, 0) and 0 for black.
int64_t ExactKey(const uint8_t* source, int level, const uint8_t* c) {
  int64_t norm = 0, dot = 0;
  for (int i = 0; i < 3; ++i) {
    norm += c[i] * c[i];
    dot += source[i] * c[i];
  }
  return 127 * norm - level * dot;
}

uint8_t ExactShade(const uint8_t* palette, int level, int s) {
  int best = 0;
  for (int c = 1; c < 256; ++c)
    if (ExactKey(palette + 3 * s, level, palette + 3 * c) < ExactKey(palette + 3 * s, level, palette + 3 * best))
      best = c;
  return static_cast<uint8_t>(best);
}

// HigherIndexWins changes nothing and returns the full rounding.
ShadeRounding WithoutRoundingFor(TieKind kind) {
  ShadeRounding r;
  if (kind == TieKind::FactorDecides) r.Factor = false;
  if (kind == TieKind::TargetDecides) r.Target = false;
  if (kind == TieKind::DistanceDecides) r.Distance = false;
  if (kind == TieKind::HalfwayDecides) r.HalvesAway = false;
  return r;
}

namespace {

using Colour = std::array<uint8_t, 3>;

// Whether `second` wins over the earlier `first` for the source at the level.
bool SecondWins(const Colour& source, int level, const Colour& first, const Colour& second,
                const ShadeRounding& rounding) {
  const ReferenceTarget target(source.data(), level, rounding);
  return ReferenceDistance(target, second.data(), rounding) < ReferenceDistance(target, first.data(), rounding);
}

// Expects an exact tie, where a search without rounding would keep the first colour. Any win of
// the second is then the work of the roundings.
bool HasKind(TieKind kind, const Colour& source, int level, const Colour& first, const Colour& second) {
  const bool secondWins = SecondWins(source, level, first, second, {});
  if (kind == TieKind::HigherIndexWins) return secondWins;
  return secondWins != SecondWins(source, level, first, second, WithoutRoundingFor(kind));
}

// The first two colours near the dimmed source at the smallest exact
// distance that two of them share, if any.
bool FindTiedPair(const Colour& source, int level, int maxComponent, Colour& first, Colour& second) {
  std::vector<Colour> near;
  int low[3];
  // Four values per component starting one below the dimmed one: 200 at level 100 gives 78, so 77
  // to 80. The upper clamp keeps low + 3 within maxComponent.
  for (int i = 0; i < 3; ++i) low[i] = std::clamp(source[i] * level / 254 - 1, 0, maxComponent - 3);
  for (int r = low[0]; r < low[0] + 4; ++r)
    for (int g = low[1]; g < low[1] + 4; ++g)
      for (int b = low[2]; b < low[2] + 4; ++b)
        near.push_back({static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
  // Needed because keys can be negative, so bestKey has no starting value that means "none yet".
  bool found = false;
  int64_t bestKey = 0;
  for (size_t i = 0; i < near.size(); ++i)
    for (size_t j = i + 1; j < near.size(); ++j) {
      const int64_t key = ExactKey(source.data(), level, near[i].data());
      if (key != ExactKey(source.data(), level, near[j].data()) || (found && key >= bestKey)) continue;
      found = true;
      bestKey = key;
      first = near[i];
      second = near[j];
    }
  return found;
}

}  // namespace

TiePalette MakeTiePalette(uint32_t seed, int maxComponent) {
  std::mt19937 random(seed);
  TiePalette result;
  for (int u = 0; u < 85; ++u) {
    const TieKind kind = static_cast<TieKind>(u % TieKinds);
    Colour source, first, second;
    int level;
    // FindTiedPair must run before HasKind, as it fills the pair. At level 127 factor, targets and
    // distances are all exact, so no rounding could decide a tie.
    do {
      level = 1 + static_cast<int>(random() % 253);
      for (uint8_t& x : source) x = static_cast<uint8_t>(random() % (maxComponent + 1));
    } while (level == 127 || !FindTiedPair(source, level, maxComponent, first, second) ||
             !HasKind(kind, source, level, first, second));
    std::memcpy(&result.Colours[9 * u], source.data(), 3);
    std::memcpy(&result.Colours[9 * u + 3], first.data(), 3);
    std::memcpy(&result.Colours[9 * u + 6], second.data(), 3);
    result.Cases.push_back({kind, level, 3 * u, 3 * u + 1, 3 * u + 2});
  }
  // The 85 triples fill 0 to 254. This last entry makes a duplicate for which a search must answer
  // 1, not 255.
  std::memcpy(&result.Colours[3 * 255], &result.Colours[3 * 1], 3);
  return result;
}

PaletteBytes PaletteWithDuplicates(uint32_t seed, int distinct, int maxComponent) {
  std::mt19937 random(seed);
  // distinct must be above zero, for the modulo below; equal draws can leave fewer different
  // colours.
  std::vector<Colour> pool(static_cast<size_t>(distinct));
  for (Colour& colour : pool)
    for (uint8_t& x : colour) x = static_cast<uint8_t>(random() % (maxComponent + 1));
  PaletteBytes palette;
  for (int c = 0; c < 256; ++c) std::memcpy(&palette[3 * c], pool[random() % pool.size()].data(), 3);
  return palette;
}

PaletteBytes UniformPalette(uint8_t red, uint8_t green, uint8_t blue) {
  PaletteBytes palette;
  for (int c = 0; c < 256; ++c) {
    palette[3 * c] = red;
    palette[3 * c + 1] = green;
    palette[3 * c + 2] = blue;
  }
  return palette;
}
