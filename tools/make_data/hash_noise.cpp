#include "hash_noise.h"

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Ease curve on 0..256 so that the lattice does not show as creases.
int Ease(int t) { return t * t * (768 - 2 * t) / 65536; }

int Lattice(int i, int j, int cellsX, int cellsY, uint32_t seed) {
  const uint32_t wi = static_cast<uint32_t>(i % cellsX);
  const uint32_t wj = static_cast<uint32_t>(j % cellsY);
  return static_cast<int>(Hash(wi, wj, seed) & 255u);
}

}  // namespace

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) { return Mix(a ^ Mix(b ^ Mix(seed + 0x9E3779B9u))); }

int TiledNoise(int x, int y, int cellsX, int cellsY, uint32_t seed) {
  x &= 63;
  y &= 63;
  const int sizeX = 64 / cellsX, sizeY = 64 / cellsY;
  const int cx = x / sizeX, cy = y / sizeY;
  const int wx = Ease((x % sizeX) * 256 / sizeX);
  const int wy = Ease((y % sizeY) * 256 / sizeY);
  const int a = Lattice(cx, cy, cellsX, cellsY, seed);
  const int b = Lattice(cx + 1, cy, cellsX, cellsY, seed);
  const int c = Lattice(cx, cy + 1, cellsX, cellsY, seed);
  const int d = Lattice(cx + 1, cy + 1, cellsX, cellsY, seed);
  // The weights run from 0 to 256, so each blend scales the value by 256 and the final division by
  // 65536 removes both. The largest product, 255 * 65536, fits an int.
  const int top = a * 256 + (b - a) * wx;
  const int bottom = c * 256 + (d - c) * wx;
  return (top * 256 + (bottom - top) * wy) / 65536;
}

int TiledFractal(int x, int y, int cells, int octaves, uint32_t seed) {
  int sum = 0, weight = 0, strength = 1 << octaves;
  // Stopping above 64 cells matters because 64 / cells would become 0 and TiledNoise divides by
  // it. Three full octaves weigh 8, 4 and 2, and the sum is divided by 14.
  for (int o = 0; o < octaves && cells <= 64; ++o, cells *= 2, strength /= 2) {
    sum += TiledNoise(x, y, cells, cells, seed + static_cast<uint32_t>(o) * 101u) * strength;
    weight += strength;
  }
  return weight > 0 ? sum / weight : 128;
}
