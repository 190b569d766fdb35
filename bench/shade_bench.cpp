// The cost of a whole shade table, 255 levels of 256 colours, literally and
// as the engine builds it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "assets/shades.h"
#include "shade_reference.h"

namespace {

// Distinct 6-bit colours, as a game palette has: no duplicate shortens the search.
void FillPalette(uint8_t palette[768]) {
  std::mt19937 random(1234);
  for (int c = 0; c < 256; ++c) {
    palette[3 * c] = static_cast<uint8_t>(c >> 2);
    palette[3 * c + 1] = static_cast<uint8_t>(random() % 64);
    palette[3 * c + 2] = static_cast<uint8_t>(random() % 64);
  }
}

template <void (*Row)(const uint8_t*, int, uint8_t*)>
void WholeTable(benchmark::State& state) {
  uint8_t palette[768];
  FillPalette(palette);
  uint8_t row[256];
  for (auto _ : state) {
    for (int level = 0; level < 255; ++level) {
      Row(palette, level, row);
      benchmark::DoNotOptimize(row);
    }
  }
}

void LiteralRow(const uint8_t* palette, int level, uint8_t* out) { ReferenceShadeRow(palette, level, out); }

void BM_ShadeTableLiteral(benchmark::State& state) { WholeTable<LiteralRow>(state); }
BENCHMARK(BM_ShadeTableLiteral)->Unit(benchmark::kMillisecond);

void BM_ShadeTable(benchmark::State& state) { WholeTable<ComputeShadeRow>(state); }
BENCHMARK(BM_ShadeTable)->Unit(benchmark::kMillisecond);

}  // namespace
