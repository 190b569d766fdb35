// How fast this machine paints textured, shaded pixels with nothing else to
// do: two dependent lookups (the texel, then its shade) and a byte store per
// pixel, in the shape of the renderer's pixel loops, over memory the size of
// the frame's. The frame's own pixel loops are compared with these rates.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/texel_lanes.h"

namespace {

constexpr int Width = 320;
constexpr int Rows = 141;
constexpr int Columns = 291;

uint8_t Frame[Width * 200];
uint8_t Page[64 * 64];
uint8_t Shades[255 * 256];

void FillTables() {
  for (int i = 0; i < 64 * 64; ++i) Page[i] = static_cast<uint8_t>(i * 37 + (i >> 6));
  for (int i = 0; i < 255 * 256; ++i) Shades[i] = static_cast<uint8_t>(i * 7);
}

// Rows 8 at a time from 16-bit lanes, down a column, as a wall slice.
[[gnu::noinline]] void Column(uint8_t* pixel, int count, const uint8_t* texels, const uint8_t* shade, uint16_t vstep) {
  TexelLanes lanes = LaneNumbers * vstep;
  for (; count > 0; count -= 8, pixel += 8 * Width) {
    const TexelLanes row = (lanes >> 8) & 63;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) pixel[k * Width] = shade[texels[row[k]]];
    lanes += static_cast<uint16_t>(8 * vstep);
  }
}

// The same along a row, as a floor or ceiling run.
[[gnu::noinline]] void Row(uint8_t* pixel, int count, const uint8_t* shade, uint16_t a, uint16_t b) {
  TexelLanes lanesU = -(LaneNumbers * b);
  TexelLanes lanesV = LaneNumbers * a;
  for (; count > 0; count -= 8, pixel += 8) {
    const TexelLanes texel = ((lanesU >> 2) & (63 * 64)) | ((lanesV >> 8) & 63);
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) pixel[k] = shade[Page[texel[k]]];
    lanesU -= static_cast<uint16_t>(8 * b);
    lanesV += static_cast<uint16_t>(8 * a);
  }
}

// A view's worth of wall: every column a slice of the given height, each
// with its own texture column, step and shade level.
void ColumnsAlone(benchmark::State& state) {
  FillTables();
  const int height = static_cast<int>(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    for (int c = 0; c < Columns; ++c) {
      const int u = (c * 3 + frame) & 63;
      const int level = (c + frame) & 127;
      Column(Frame + (85 - height / 2) * Width + 15 + c, height, Page + u * 64, Shades + level * 255,
             static_cast<uint16_t>(200 + c));
    }
    ++frame;
    benchmark::DoNotOptimize(Frame[85 * Width + 160]);
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations()) * Columns * height,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A view's worth of floor: every row a run across the view.
void RowsAlone(benchmark::State& state) {
  FillTables();
  int frame = 0;
  for (auto _ : state) {
    for (int r = 0; r < Rows; ++r)
      Row(Frame + (15 + r) * Width + 15, Columns, Shades + ((r + frame) & 127) * 255, static_cast<uint16_t>(300 + r),
          static_cast<uint16_t>(200 - r));
    ++frame;
    benchmark::DoNotOptimize(Frame[85 * Width + 160]);
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations()) * Rows * Columns,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(ColumnsAlone)->Arg(40)->Arg(128);
BENCHMARK(RowsAlone);
