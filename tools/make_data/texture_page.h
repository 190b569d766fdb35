// One 64x64 page, stored column by column: byte u*64 + v is column u, row v,
// with v running down a wall.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int PageSize = 64;

struct TexturePage {
  std::array<uint8_t, PageSize * PageSize> Texel{};
};

inline void PutTexel(TexturePage& page, int u, int v, uint8_t colour) {
  page.Texel[static_cast<std::size_t>((u & 63) * PageSize + (v & 63))] = colour;
}

// A page whose texel at column u, row v is texel(u, v).
template <typename TexelOf>
TexturePage PaintPage(TexelOf texel) {
  TexturePage page;
  for (int u = 0; u < PageSize; ++u)
    for (int v = 0; v < PageSize; ++v) PutTexel(page, u, v, texel(u, v));
  return page;
}

// The distance from p to the nearest multiple of period, for features that
// sit on a grid and must look the same on both sides of a grid line.
inline int GridDistance(int p, int period) {
  const int r = p % period;
  return r < period - r ? r : period - r;
}
