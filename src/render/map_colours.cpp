#include "render/map_colours.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The status line's ink, white in every palette the textures tool makes.
constexpr uint8_t TextInk = 15;

struct Rgb6 {
  int R, G, B;
};

// How near a palette entry must come to a wished-for colour to stand for it:
// about a quarter of the range on each channel.
constexpr int CloseEnough = 300;
constexpr int BrightEnough = 40;  // the brightest channel of a fallback colour

Rgb6 Entry(const uint8_t* palette, int i) { return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]}; }

int Distance(Rgb6 a, Rgb6 b) {
  const int r = a.R - b.R, g = a.G - b.G, bl = a.B - b.B;
  return r * r + g * g + bl * bl;
}

// The first of the entries nearest to the colour, and how near it is.
int Nearest(const uint8_t* palette, Rgb6 colour, int& distance) {
  int best = 0;
  distance = Distance(Entry(palette, 0), colour);
  for (int i = 1; i < 256; ++i) {
    const int d = Distance(Entry(palette, i), colour);
    if (d < distance) {
      best = i;
      distance = d;
    }
  }
  return best;
}

// The most colourful of the bright entries, but for one already taken.
int MostColourful(const uint8_t* palette, int taken) {
  int best = TextInk, bestChroma = -1;
  for (int i = 0; i < 256; ++i) {
    const Rgb6 c = Entry(palette, i);
    const int high = std::max({c.R, c.G, c.B}), chroma = high - std::min({c.R, c.G, c.B});
    if (i != taken && high >= BrightEnough && chroma > bestChroma) {
      best = i;
      bestChroma = chroma;
    }
  }
  return best;
}

// The entry nearest to the first wish that the palette comes close to; a
// palette near none of them gives its most colourful bright entry.
uint8_t Choose(const uint8_t* palette, std::initializer_list<Rgb6> wishes, int taken) {
  for (const Rgb6 wish : wishes) {
    int distance = 0;
    const int i = Nearest(palette, wish, distance);
    if (distance <= CloseEnough && i != taken) return static_cast<uint8_t>(i);
  }
  return static_cast<uint8_t>(MostColourful(palette, taken));
}

}  // namespace

MapColours ChooseMapColours(const uint8_t* palette) {
  int distance = 0;
  const auto ground = static_cast<uint8_t>(Nearest(palette, {0, 0, 0}, distance));
  // Blue, else cyan, else green; yellow, else orange, else red.
  const uint8_t portal = Choose(palette, {{16, 40, 63}, {16, 56, 56}, {24, 56, 16}}, TextInk);
  const uint8_t viewer = Choose(palette, {{63, 52, 8}, {63, 32, 8}, {63, 16, 16}}, portal);
  return {ground, TextInk, portal, viewer};
}
