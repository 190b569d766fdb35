// Reading and checking the largest level a file can hold: 256 walls in 85
// rooms (3 walls a room leave no room for more), 84 portal pairs.
#include <benchmark/benchmark.h>

#include <memory>

#include "level_samples.h"
#include "world/level_file.h"

namespace {

void BM_ReadLargestLevel(benchmark::State& state) {
  const std::string text = LargestLevelText();
  const auto level = std::make_unique<Level>();
  LevelError error;
  for (auto _ : state) {
    if (!ReadLevel(text, "largest.level", *level, error)) state.SkipWithError(error.Text().c_str());
    benchmark::DoNotOptimize(level->WallCount);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
