// The status line's text drawn into the frame buffer, as every pass draws it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/video.h"
#include "shell/text.h"

namespace {

void StatusText(benchmark::State& state) {
  constexpr std::string_view line = "Room:10 C:0 P:4 - X:1288 Y:-288 H:12 G:0 A:135 V:-40 T:1450 \xb3  ";
  std::vector<uint8_t> pixels(FrameBufferSize);
  const Frame frame{pixels.data(), ScreenWidth, ScreenHeight, ScreenWidth};
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawText(frame, 1, 192, line));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(StatusText);
