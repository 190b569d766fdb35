// Frames per second of the renderer on the start view and while turning in
// place, beside the literal transcription of the same loops.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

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

}  // namespace

BENCHMARK(EngineStartView);
BENCHMARK(LiteralStartView);
BENCHMARK(EngineTurning);
BENCHMARK(LiteralTurning);
