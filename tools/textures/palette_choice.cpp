#include "palette_choice.h"

#include <libimagequant.h>

#include <algorithm>
#include <unordered_map>

#include "platform/palette_levels.h"
#include "platform/png/png_image.h"

namespace {

// The status line's colours when the pictures leave room for them: a calm
// navy behind pale ink, as in the generated palette.
constexpr Rgb6 NavyBackground{5, 7, 13};
constexpr Rgb6 PaleInk{58, 60, 63};

// Distance shading shows every texel at every brightness down to black, so
// the palette is chosen for darker copies of the pictures as well: 7/8, 6/8,
// ... 1/8 of each colour, and black. Together they weigh as much as the
// pictures themselves.
constexpr int DimSteps = 8;
constexpr unsigned PictureWeight = DimSteps;
constexpr unsigned DimmedWeight = 1;

// Colours with their texel counts, in the order first seen.
struct Histogram {
  std::vector<Rgb6> Colours;
  std::vector<unsigned> Counts;
  std::unordered_map<Rgb6, size_t, Rgb6Hash> Where;

  void Add(const Rgb6& c, unsigned count) {
    const auto [at, added] = Where.try_emplace(c, Colours.size());
    if (added) {
      Colours.push_back(c);
      Counts.push_back(0);
    }
    Counts[at->second] += count;
  }
};

Histogram PictureColours(const std::vector<Picture>& pictures) {
  Histogram h;
  for (const Picture& p : pictures)
    for (const Rgb6& c : p) h.Add(c, 1);
  return h;
}

uint8_t Dim(uint8_t v, int step) { return static_cast<uint8_t>((v * step + DimSteps / 2) / DimSteps); }

Histogram WithDarkerCopies(const Histogram& pictures) {
  Histogram h;
  for (size_t i = 0; i < pictures.Colours.size(); ++i) {
    const Rgb6 c = pictures.Colours[i];
    h.Add(c, pictures.Counts[i] * PictureWeight);
    for (int step = 0; step < DimSteps; ++step)
      h.Add({Dim(c.R, step), Dim(c.G, step), Dim(c.B, step)}, pictures.Counts[i] * DimmedWeight);
  }
  return h;
}

liq_color ToLiq(const Rgb6& c) { return {Intensity8(c.R), Intensity8(c.G), Intensity8(c.B), 255}; }
Rgb6 FromLiq(const liq_color& c) { return {Intensity6(c.r), Intensity6(c.g), Intensity6(c.b)}; }

// Up to 256 colours for the histogram, the fixed colours among them.
bool Quantise(const Histogram& h, const std::vector<Rgb6>& fixed, std::vector<Rgb6>& chosen, std::string& problem) {
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, PaletteColours);
  liq_set_min_posterization(attr, 2);  // the palette keeps 6 of 8 bits
  liq_set_speed(attr, 1);
  liq_histogram* histogram = liq_histogram_create(attr);
  std::vector<liq_histogram_entry> entries;
  for (size_t i = 0; i < h.Colours.size(); ++i) entries.push_back({ToLiq(h.Colours[i]), h.Counts[i]});
  liq_error error = liq_histogram_add_colors(histogram, attr, entries.data(), static_cast<int>(entries.size()), 0);
  for (const Rgb6& c : fixed)
    if (error == LIQ_OK) error = liq_histogram_add_fixed_color(histogram, ToLiq(c), 0);
  liq_result* result = nullptr;
  if (error == LIQ_OK) error = liq_histogram_quantize(histogram, attr, &result);
  if (error == LIQ_OK) {
    const liq_palette* palette = liq_get_palette(result);
    for (unsigned i = 0; i < palette->count; ++i) chosen.push_back(FromLiq(palette->entries[i]));
    liq_result_destroy(result);
  } else {
    problem = "the colour quantisation failed (libimagequant error " + std::to_string(error) + ")";
  }
  liq_histogram_destroy(histogram);
  liq_attr_destroy(attr);
  return error == LIQ_OK;
}

// The palette: the status colours in their slots, the other colours in the
// slots left, in order, each colour once; black fills what remains.
std::array<Rgb6, PaletteColours> Arrange(const Rgb6& background, const Rgb6& ink, const std::vector<Rgb6>& colours) {
  std::array<Rgb6, PaletteColours> palette{};
  palette[StatusBackground] = background;
  palette[StatusInk] = ink;
  std::unordered_map<Rgb6, bool, Rgb6Hash> placed{{background, true}, {ink, true}};
  size_t slot = 0;
  for (const Rgb6& c : colours) {
    if (!placed.try_emplace(c, true).second) continue;
    while (slot == StatusBackground || slot == StatusInk) ++slot;
    if (slot >= palette.size()) break;
    palette[slot++] = c;
  }
  return palette;
}

int Distance(const Rgb6& a, const Rgb6& b) {
  const int r = a.R - b.R, g = a.G - b.G, bl = a.B - b.B;
  return r * r + g * g + bl * bl;
}

// Each texel becomes the nearest palette colour, the lowest index on a tie:
// the colour itself when the palette holds it.
std::vector<TexturePage> Map(const std::vector<Picture>& pictures, const std::array<Rgb6, PaletteColours>& palette) {
  std::unordered_map<Rgb6, uint8_t, Rgb6Hash> nearest;
  auto indexOf = [&](const Rgb6& c) {
    const auto known = nearest.find(c);
    if (known != nearest.end()) return known->second;
    int best = 0;
    for (int i = 1; i < PaletteColours; ++i)
      if (Distance(c, palette[static_cast<size_t>(i)]) < Distance(c, palette[static_cast<size_t>(best)])) best = i;
    return nearest[c] = static_cast<uint8_t>(best);
  };
  std::vector<TexturePage> pages(pictures.size());
  for (size_t p = 0; p < pictures.size(); ++p)
    for (size_t t = 0; t < PictureTexels; ++t) pages[p][t] = indexOf(pictures[p][t]);
  return pages;
}

Rgb6 Darkest(const std::vector<Rgb6>& colours) {
  return *std::min_element(colours.begin(), colours.end(),
                           [](const Rgb6& a, const Rgb6& b) { return Luma(a) < Luma(b); });
}

Rgb6 Lightest(const std::vector<Rgb6>& colours) {
  return *std::max_element(colours.begin(), colours.end(),
                           [](const Rgb6& a, const Rgb6& b) { return Luma(a) < Luma(b); });
}

// Every picture colour keeps an entry; the entries left over go to the
// darker copies' colours that libimagequant picks around them.
bool ExactPalette(const Histogram& pictures, std::array<Rgb6, PaletteColours>& palette, std::string& problem) {
  std::vector<Rgb6> colours = pictures.Colours;
  const bool roomForStatus = colours.size() + 2 <= PaletteColours;
  const Rgb6 background = roomForStatus ? NavyBackground : Darkest(colours);
  const Rgb6 ink = roomForStatus ? PaleInk : Lightest(colours);
  std::vector<Rgb6> fixed = colours;
  fixed.push_back(background);
  fixed.push_back(ink);
  std::unordered_map<Rgb6, bool, Rgb6Hash> unique;
  for (const Rgb6& c : fixed) unique.emplace(c, true);
  if (unique.size() < PaletteColours) {
    std::vector<Rgb6> chosen;
    if (!Quantise(WithDarkerCopies(pictures), fixed, chosen, problem)) return false;
    colours.insert(colours.end(), chosen.begin(), chosen.end());
  }
  palette = Arrange(background, ink, colours);
  return true;
}

bool ReducedPalette(const Histogram& pictures, std::array<Rgb6, PaletteColours>& palette, std::string& problem) {
  std::vector<Rgb6> chosen;
  if (!Quantise(WithDarkerCopies(pictures), {NavyBackground, PaleInk}, chosen, problem)) return false;
  palette = Arrange(NavyBackground, PaleInk, chosen);
  return true;
}

}  // namespace

bool PackPictures(const std::vector<Picture>& pictures, PackedTextures& packed, std::string& problem) {
  const Histogram colours = PictureColours(pictures);
  const bool exact = colours.Colours.size() <= PaletteColours;
  if (!(exact ? ExactPalette(colours, packed.Palette, problem) : ReducedPalette(colours, packed.Palette, problem)))
    return false;
  packed.Pages = Map(pictures, packed.Palette);
  packed.PictureColours = colours.Colours.size();
  packed.Exact = exact;
  return true;
}
