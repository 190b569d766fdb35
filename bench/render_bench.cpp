// Frames per second of the renderer on the start view and while turning in
// place, beside the literal transcription of the same loops built three ways:
// with the engine's own flags, at -O1, and at -O3 -march=native.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "literal_builds.h"

#include "assets/assets.h"
#include "platform/video.h"
#include "render/render.h"
#include "render_reference.h"
#include "shell/main_loop.h"
#include "world/level.h"

namespace {

// Busy pages and a shade table that maps every colour; what is drawn does not
// change how long it takes.
uint8_t Pages[4][TexturePageSize];
uint8_t* PageTable[4];
uint8_t Shades[ShadeTableSize + 1];

void SetUpScene() {
  ResetEngine();
  literal_render::ResetState();
  LiteralO1Reset();
  LiteralO3NativeReset();
  for (int n = 0; n < 4; ++n) {
    for (uint32_t i = 0; i < TexturePageSize; ++i) Pages[n][i] = static_cast<uint8_t>((i * 37 + n * 11) ^ (i >> 6));
    PageTable[n] = Pages[n];
  }
  for (uint32_t i = 0; i < sizeof Shades; ++i) Shades[i] = static_cast<uint8_t>((i % 255) * (i / 255) / 254);
  TexturePages = PageTable;
  TextureCount = 4;
  ShadeTable = Shades;
  CompleteWallLengths();
}

void StartView() {
  PlayerX = 288;
  PlayerY = 288;
  CurrentRoom = 5;
  PlayerZ = 0;
  Pitch = 0;
  Angle = 0;
}

// Pixels written per frame over the views a benchmark cycles through.
double PixelsPerFrame(bool turning) {
  StartView();
  literal_render::S().PixelWrites = 0;
  const int frames = turning ? 256 : 1;
  for (int i = 0; i < frames; ++i) {
    Angle = static_cast<uint8_t>(i);
    literal_render::RenderFrame();
  }
  return static_cast<double>(literal_render::S().PixelWrites) / frames;
}

template <void (*Render)()>
void Frames(benchmark::State& state, bool turning) {
  SetUpScene();
  const double pixels = PixelsPerFrame(turning);
  StartView();
  for (auto _ : state) {
    if (turning) Angle = static_cast<uint8_t>(Angle + 1);
    Render();
    benchmark::DoNotOptimize(FrameBuffer[85 * ScreenWidth + 160]);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["per_pixel"] = benchmark::Counter(pixels * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pixels_per_frame"] = pixels;
  ResetEngine();
}

void EngineStartView(benchmark::State& state) { Frames<RenderFrame>(state, false); }
void LiteralStartView(benchmark::State& state) { Frames<literal_render::RenderFrame>(state, false); }
void EngineTurning(benchmark::State& state) { Frames<RenderFrame>(state, true); }
void LiteralTurning(benchmark::State& state) { Frames<literal_render::RenderFrame>(state, true); }
void LiteralTurningO1(benchmark::State& state) { Frames<LiteralO1Frame>(state, true); }
void LiteralTurningO3Native(benchmark::State& state) { Frames<LiteralO3NativeFrame>(state, true); }

// Microseconds per frame of one full turn, 256 frames.
template <void (*Render)()>
double TurnMicroseconds() {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 256; ++i) {
    Angle = static_cast<uint8_t>(i);
    Render();
  }
  benchmark::DoNotOptimize(FrameBuffer[85 * ScreenWidth + 160]);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 256;
}

// The turning view of the engine and of the two literal builds, one turn of
// each in turn, so that a busy machine slows all three alike. The counters
// are the mean microseconds per frame and the engine's speed-ups.
void TurningAgainstLiteralBuilds(benchmark::State& state) {
  SetUpScene();
  StartView();
  double engine = 0, o1 = 0, o3 = 0;
  for (auto _ : state) {
    engine += TurnMicroseconds<RenderFrame>();
    o1 += TurnMicroseconds<LiteralO1Frame>();
    o3 += TurnMicroseconds<LiteralO3NativeFrame>();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engine / n;
  state.counters["literal_O1_us"] = o1 / n;
  state.counters["literal_O3_native_us"] = o3 / n;
  state.counters["speedup_vs_O1"] = o1 / engine;
  state.counters["speedup_vs_O3_native"] = o3 / engine;
  ResetEngine();
}

}  // namespace

BENCHMARK(EngineStartView);
BENCHMARK(LiteralStartView);
BENCHMARK(EngineTurning);
BENCHMARK(LiteralTurning);
BENCHMARK(LiteralTurningO1);
BENCHMARK(LiteralTurningO3Native);
BENCHMARK(TurningAgainstLiteralBuilds)->Unit(benchmark::kMillisecond)->MinTime(2.0);
