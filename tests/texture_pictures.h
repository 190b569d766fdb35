// Pictures for the texture tool's tests, written as PNG files of any format
// libpng's simplified interface knows.
#pragma once
#include <png.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  uint8_t R, G, B, A;
};

// Pixel (x, y) of a test picture at x + y * width.
struct TestPicture {
  int Width = 64, Height = 64;
  std::vector<Rgba> Pixels = std::vector<Rgba>(64 * 64);
  Rgba& At(int x, int y) { return Pixels[static_cast<size_t>(y * Width + x)]; }
};

// A 64x64 picture whose pixel (x, y) is colour(x, y).
template <typename ColourAt>
TestPicture Paint(ColourAt colour) {
  TestPicture p;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) p.At(x, y) = colour(x, y);
  return p;
}

// Writes the picture in a PNG_FORMAT_... format: 8-bit grey or colour, with
// or without alpha, or colour-mapped; with PNG_FORMAT_FLAG_LINEAR, 16 bits a
// sample in the sRGB encoding instead (not linear light). False on failure.
bool WriteTestPng(const std::string& path, const TestPicture& picture, png_uint_32 format);

// Reads any PNG as 8-bit RGBA; false on failure.
bool ReadTestPng(const std::string& path, TestPicture& picture);

// The 6-bit red, green, blue of a texel of MYWALLS.DAT and GAMEPAL.DAT.
struct PackedColour {
  uint8_t R, G, B;
  friend bool operator==(const PackedColour&, const PackedColour&) = default;
};
PackedColour TexelColour(const std::string& walls, const std::string& palette, int page, int u, int v);
