// One palette of 256 colours for a set of pictures, and the pictures as
// texture pages of indices into it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

constexpr int PaletteColours = 256;
constexpr int StatusBackground = 1;  // the screen's background and the text's clear pixels
constexpr int StatusInk = 15;        // the text's set pixels

using TexturePage = std::array<uint8_t, PictureTexels>;

struct PackedTextures {
  std::array<Rgb6, PaletteColours> Palette{};
  std::vector<TexturePage> Pages;
  size_t PictureColours = 0;  // distinct colours in the pictures, at 6 bits a channel
  bool Exact = false;         // every texel kept its colour
};

// Pictures that hold 256 colours or fewer keep every colour exactly; more are
// reduced to a palette chosen by libimagequant. On failure (the library
// refusing) returns false with the reason in problem.
bool PackPictures(const std::vector<Picture>& pictures, PackedTextures& packed, std::string& problem);
