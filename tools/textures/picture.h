// A 64x64 picture in the palette's 6-bit colours, stored as a texture page
// is: byte u * 64 + v is column u, row v.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

constexpr int PictureSide = 64;
constexpr int PictureTexels = PictureSide * PictureSide;

struct Rgb6 {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

struct Rgb6Hash {
  std::size_t operator()(const Rgb6& c) const { return (c.R << 12) | (c.G << 6) | c.B; }
};

using Picture = std::array<Rgb6, PictureTexels>;

inline int TexelIndex(int u, int v) { return u * PictureSide + v; }

// An 8-bit intensity as the nearest 6-bit one; the inverse of Intensity8.
inline uint8_t Intensity6(uint8_t eightBit) { return static_cast<uint8_t>((eightBit * 63 + 127) / 255); }

// Perceived brightness, 0 (black) to 6300 (white).
inline int Luma(const Rgb6& c) { return 30 * c.R + 59 * c.G + 11 * c.B; }
