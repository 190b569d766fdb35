// Reading and checking the largest level a file can hold: 256 walls in 85
// rooms (3 walls a room leave no room for more), 84 portal pairs.
#include <benchmark/benchmark.h>

#include <memory>

#include <fstream>
#include <sstream>

#include "level_samples.h"
#include "world/level_check.h"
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

// The editor checks on every change: the whole check, its walks included, of
// the largest levels.
void CheckText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(CheckLevel(text, "largest.level"));
}

void BM_CheckLargestLevel(benchmark::State& state) { CheckText(state, LargestLevelText()); }
BENCHMARK(BM_CheckLargestLevel)->Unit(benchmark::kMillisecond);

void BM_CheckCorridor85(benchmark::State& state) {
  std::ifstream file(ROOMWALK_SOURCE_DIR "/tests/levels/corridor-85.level");
  std::stringstream text;
  text << file.rdbuf();
  CheckText(state, text.str());
}
BENCHMARK(BM_CheckCorridor85)->Unit(benchmark::kMillisecond);

}  // namespace
