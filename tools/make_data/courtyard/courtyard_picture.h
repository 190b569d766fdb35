// A picture of the courtyard set: 64x64 full-colour pixels, and the colour
// arithmetic that the pictures are painted with.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Rgb8 {
  int R = 0, G = 0, B = 0;
};

// 64x64 pixels, x across and y down as a paint program shows them.
struct CourtyardPicture {
  std::string Name;  // the file name, numbered in page order
  std::array<Rgb8, 64 * 64> Pixels{};
};

// A picture whose pixel (x, y) is colour(x, y).
template <typename ColourAt>
CourtyardPicture PaintPicture(std::string name, ColourAt colour) {
  CourtyardPicture picture{std::move(name), {}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) picture.Pixels[static_cast<size_t>(y * 64 + x)] = colour(x, y);
  return picture;
}

// a + (b - a) * t / 256, channel by channel, t clamped to 0..256.
Rgb8 Blend(const Rgb8& a, const Rgb8& b, int t);
// The colour at brightness k / 256 (k may exceed 256 to brighten); 0..255.
Rgb8 Scale(const Rgb8& c, int k);
