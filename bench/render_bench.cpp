// Frames per second of the renderer on the start view and while turning in
// place, beside the literal transcription of the same loops built three ways:
// with the engine's own flags, at -O1, and at -O3 -march=native.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "literal_builds.h"

#include "assets/assets.h"
#include "platform/video.h"
#include "render/pixel_path.h"
#include "render/render.h"
#include "render/render_pool.h"
#include "render_reference.h"
#include "world/level.h"
#include "world/movement.h"
#include "world/viewer.h"
#include "world/world.h"

namespace {

// The built-in level with busy pages and a shade table that maps every
// colour (what is drawn does not change how long it takes), and a frame
// buffer for the engine's renderer and the literal loops.
struct Scene {
  Scene() {
    LiteralO1Reset();
    LiteralO3NativeReset();
    for (int n = 0; n < 4; ++n) {
      for (uint32_t i = 0; i < TexturePageSize; ++i) Pages[n][i] = static_cast<uint8_t>((i * 37 + n * 11) ^ (i >> 6));
      PageTable[n] = Pages[n];
    }
    for (uint32_t i = 0; i < sizeof Shades; ++i) Shades[i] = static_cast<uint8_t>((i % 255) * (i / 255) / 254);
    assets.TexturePages = PageTable;
    assets.TextureCount = 4;
    assets.ShadeTable = Shades;
    CompleteWallLengths(world);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void StartView() {
    viewer = Viewer{};
    viewer.PlayerX = 288;
    viewer.PlayerY = 288;
    viewer.CurrentRoom = 5;
  }

  uint8_t Pages[4][TexturePageSize] = {};
  uint8_t* PageTable[4] = {};
  uint8_t Shades[ShadeTableSize + 1] = {};
  World world = BuiltInLevel();
  Viewer viewer;
  Assets assets;
  Renderer renderer;
  PickMap Picks;
  literal_render::State Literal;
  std::vector<uint8_t> FrameBuffer = std::vector<uint8_t>(FrameBufferSize);
};

// A frame as the pass makes it: the fall, then the drawing.
void EngineFrame(Scene& s) {
  ApplyGravity(s.world, s.viewer);
  RenderFrame(s.renderer, s.world, s.viewer, s.assets, {s.FrameBuffer.data(), ScreenWidth, ScreenHeight, ScreenWidth});
}
void LiteralFrame(Scene& s) {
  literal_render::RenderFrame(s.Literal, s.world, s.viewer, s.assets, s.FrameBuffer.data());
}
void LiteralO1(Scene& s) { LiteralO1Frame(s.world, s.viewer, s.assets, s.FrameBuffer.data()); }
void LiteralO3Native(Scene& s) { LiteralO3NativeFrame(s.world, s.viewer, s.assets, s.FrameBuffer.data()); }

// Pixels written per frame over the views a benchmark cycles through.
double PixelsPerFrame(Scene& s, bool turning) {
  s.StartView();
  s.Literal.PixelWrites = 0;
  const int frames = turning ? 256 : 1;
  for (int i = 0; i < frames; ++i) {
    s.viewer.Angle = static_cast<uint8_t>(i);
    LiteralFrame(s);
  }
  return static_cast<double>(s.Literal.PixelWrites) / frames;
}

template <void (*Render)(Scene&)>
void Frames(benchmark::State& state, bool turning) {
  Scene s;
  const double pixels = PixelsPerFrame(s, turning);
  s.StartView();
  for (auto _ : state) {
    if (turning) s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
    Render(s);
    benchmark::DoNotOptimize(s.FrameBuffer[85 * ScreenWidth + 160]);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["per_pixel"] = benchmark::Counter(pixels * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pixels_per_frame"] = pixels;
}

void EngineStartView(benchmark::State& state) { Frames<EngineFrame>(state, false); }
void LiteralStartView(benchmark::State& state) { Frames<LiteralFrame>(state, false); }
void EngineTurning(benchmark::State& state) { Frames<EngineFrame>(state, true); }
void EngineFramePortable(Scene& s) {
  s.renderer.Path = PixelPath::Portable;
  EngineFrame(s);
  s.renderer.Path = FastestPixelPath();
}
void EngineTurningPortable(benchmark::State& state) { Frames<EngineFramePortable>(state, true); }
// The frame with its pick map kept, as the editor's view draws it.
void EngineFramePicking(Scene& s) {
  ApplyGravity(s.world, s.viewer);
  RenderFrame(s.renderer, s.world, s.viewer, s.assets, {s.FrameBuffer.data(), ScreenWidth, ScreenHeight, ScreenWidth},
              nullptr, &s.Picks);
}
void EngineTurningPicking(benchmark::State& state) { Frames<EngineFramePicking>(state, true); }
void LiteralTurning(benchmark::State& state) { Frames<LiteralFrame>(state, true); }
void LiteralTurningO1(benchmark::State& state) { Frames<LiteralO1>(state, true); }
void LiteralTurningO3Native(benchmark::State& state) { Frames<LiteralO3Native>(state, true); }

// Microseconds per frame of one full turn, 256 frames.
template <void (*Render)(Scene&)>
double TurnMicroseconds(Scene& s) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 256; ++i) {
    s.viewer.Angle = static_cast<uint8_t>(i);
    Render(s);
  }
  benchmark::DoNotOptimize(s.FrameBuffer[85 * ScreenWidth + 160]);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 256;
}

// The turning view of the engine and of the two literal builds, one turn of
// each in turn, so that a busy machine slows all three alike. The counters
// are the mean microseconds per frame and the engine's speed-ups.
void TurningAgainstLiteralBuilds(benchmark::State& state) {
  Scene s;
  s.StartView();
  double engine = 0, o1 = 0, o3 = 0;
  for (auto _ : state) {
    engine += TurnMicroseconds<EngineFrame>(s);
    o1 += TurnMicroseconds<LiteralO1>(s);
    o3 += TurnMicroseconds<LiteralO3Native>(s);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engine / n;
  state.counters["literal_O1_us"] = o1 / n;
  state.counters["literal_O3_native_us"] = o3 / n;
  state.counters["speedup_vs_O1"] = o1 / engine;
  state.counters["speedup_vs_O3_native"] = o3 / engine;
}

// The turning view on a screen of width x height (range 0 and 1), drawn in
// bands on range(2) threads with the pixel loops range(3) (0 portable, 1 the
// fastest this CPU has): microseconds per frame.
void ScreenTurning(benchmark::State& state) {
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  s.renderer.Path = state.range(3) == 0 ? PixelPath::Portable : FastestPixelPath();
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  RenderPool bands;
  bands.SetThreads(static_cast<int>(state.range(2)));
  s.StartView();
  ApplyGravity(s.world, s.viewer);
  for (auto _ : state) {
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
    bands.Render(s.renderer, s.world, s.viewer, s.assets, frame);
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::string(PixelPathName(s.renderer.Path)) + ", " + std::to_string(bands.Threads()) + " threads");
}

// The portable pixel loops and the fastest this CPU has, a quarter turn of
// each in turn on a screen of width x height and range(2) threads, so that a
// busy machine slows both alike: microseconds a frame and the speed-up.
void PixelPathsInTurn(benchmark::State& state) {
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  s.StartView();
  ApplyGravity(s.world, s.viewer);
  RenderPool bands;
  bands.SetThreads(static_cast<int>(state.range(2)));
  const auto quarterTurn = [&](PixelPath path) {
    s.renderer.Path = path;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {
      s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
      bands.Render(s.renderer, s.world, s.viewer, s.assets, frame);
    }
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 64;
  };
  double portable = 0, fastest = 0;
  for (auto _ : state) {
    portable += quarterTurn(PixelPath::Portable);
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle - 64);
    fastest += quarterTurn(FastestPixelPath());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["portable_us"] = portable / n;
  state.counters["fastest_us"] = fastest / n;
  state.counters["speedup"] = portable / fastest;
  state.SetLabel(std::string(PixelPathName(FastestPixelPath())) + ", " + std::to_string(bands.Threads()) + " threads");
}

// A machine's worth of busy processes beside the benchmark: one that spins
// for every core, ended when the benchmark is.
class BusyMachine {
 public:
  BusyMachine() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned k = 0; k < cores; ++k) {
      const pid_t pid = fork();
      if (pid == 0)
        for (uint64_t spin = 0;; ++spin) benchmark::DoNotOptimize(spin);
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~BusyMachine() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;

 private:
  std::vector<pid_t> children_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The turning view on a screen of width x height drawn on one thread and on
// range(2) threads, 16 frames of each in turn, so that the load falls on
// both alike; with range(3) set, beside a machine's worth of busy processes.
// The counters are the medians of the microseconds a frame and the speed-up
// of the threads over one, and the speed-up of their means.
void ThreadsInTurn(benchmark::State& state) {
  std::unique_ptr<BusyMachine> busy;
  if (state.range(3) != 0) busy = std::make_unique<BusyMachine>();
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  s.StartView();
  ApplyGravity(s.world, s.viewer);
  RenderPool one, many;
  one.SetThreads(1);
  many.SetThreads(static_cast<int>(state.range(2)));
  const auto frames = [&](RenderPool& bands) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 16; ++i) {
      s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
      bands.Render(s.renderer, s.world, s.viewer, s.assets, frame);
    }
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 16;
  };
  std::vector<double> alone, shared;
  for (auto _ : state) {
    alone.push_back(frames(one));
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle - 16);
    shared.push_back(frames(many));
  }
  state.counters["one_thread_us"] = Median(alone);
  state.counters["threads_us"] = Median(shared);
  state.counters["speedup"] = Median(alone) / Median(shared);
  const auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  };
  state.counters["mean_speedup"] = mean(alone) / mean(shared);
  state.SetLabel(std::to_string(many.Threads()) + " threads" + (busy ? ", busy machine" : ""));
}

// The turning view on a screen of width x height drawn on one thread, and
// on range(2) threads cut into strips of columns and into bands of rows,
// every frame shared out: 16 frames of each in turn, so that the load falls
// on all alike. The counters are the medians of the microseconds a frame,
// the speed-ups over one thread and the efficiencies (speed-up / threads).
void CutsInTurn(benchmark::State& state) {
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  s.StartView();
  ApplyGravity(s.world, s.viewer);
  const int threads = static_cast<int>(state.range(2));
  RenderPool one, strips, bands;
  one.SetThreads(1);
  for (RenderPool* pool : {&strips, &bands}) {
    pool->SetThreads(threads);
    pool->SetSharing(RenderPool::Sharing::Always);
  }
  bands.SetCut(RenderPool::Cut::Bands);
  const auto frames = [&](RenderPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 16; ++i) {
      s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
      pool.Render(s.renderer, s.world, s.viewer, s.assets, frame);
    }
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle - 16);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 16;
  };
  std::vector<double> alone, inStrips, inBands;
  for (auto _ : state) {
    alone.push_back(frames(one));
    inStrips.push_back(frames(strips));
    inBands.push_back(frames(bands));
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 16);
  }
  const double n = strips.Threads();
  state.counters["one_thread_us"] = Median(alone);
  state.counters["strips_us"] = Median(inStrips);
  state.counters["bands_us"] = Median(inBands);
  state.counters["strips_speedup"] = Median(alone) / Median(inStrips);
  state.counters["bands_speedup"] = Median(alone) / Median(inBands);
  state.counters["strips_efficiency"] = Median(alone) / Median(inStrips) / n;
  state.counters["bands_efficiency"] = Median(alone) / Median(inBands) / n;
  state.SetLabel(std::string(PixelPathName(s.renderer.Path)) + ", " + std::to_string(strips.Threads()) + " threads");
}

// The turning view on a screen of width x height cut into range(2) strips
// of columns, at the edges the pool balances them to, drawn one after the
// other on one thread, beside the whole frame, 16 frames of each in turn:
// what the strips' runs through the columns beside them cost.
void StripsOnOneThread(benchmark::State& state) {
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  s.StartView();
  ApplyGravity(s.world, s.viewer);
  const int cut = static_cast<int>(state.range(2));
  std::vector<int> edges(static_cast<size_t>(cut) + 1, g.Columns);
  for (int k = 0; k < cut; ++k)
    edges[static_cast<size_t>(k)] = k == 0 ? 0 : g.ViewLeft + (g.ViewRight + 1 - g.ViewLeft) * k / cut;
  std::vector<double> costs(static_cast<size_t>(cut));
  const auto frames = [&](bool whole) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 16; ++i) {
      s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
      if (whole) {
        RenderFrame(s.renderer, s.world, s.viewer, s.assets, frame);
        continue;
      }
      for (int k = 0; k < cut; ++k) {
        const auto from = std::chrono::steady_clock::now();
        RenderStrip(s.renderer, s.world, s.viewer, s.assets, frame, edges[static_cast<size_t>(k)],
                    edges[static_cast<size_t>(k) + 1] - 1);
        costs[static_cast<size_t>(k)] =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
      }
      edges = BalancedStripEdges(edges, costs, g.ViewLeft, g.ViewRight + 1);
    }
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 16;
  };
  std::vector<double> whole, strips;
  for (auto _ : state) {
    whole.push_back(frames(true));
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle - 16);
    strips.push_back(frames(false));
  }
  state.counters["whole_us"] = Median(whole);
  state.counters["strips_us"] = Median(strips);
  state.counters["ratio"] = Median(strips) / Median(whole);
  state.SetLabel(std::string(PixelPathName(s.renderer.Path)) + ", " + std::to_string(cut) + " strips");
}

// The turning view on a screen of width x height on range(2) threads (the
// engine's pool, sharing a frame out as it has been the cheaper, or with
// range(3) set every frame), beside the classic frame of the literal -O1
// build, a quarter turn of each in turn: the ratio of their frames' times.
void ScreenAgainstLiteralO1(benchmark::State& state) {
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  s.StartView();
  RenderPool pool;
  pool.SetThreads(static_cast<int>(state.range(2)));
  if (state.range(3) != 0) pool.SetSharing(RenderPool::Sharing::Always);
  const auto quarterTurn = [&](bool engine) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {
      s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
      if (engine) {
        ApplyGravity(s.world, s.viewer);
        pool.Render(s.renderer, s.world, s.viewer, s.assets, frame);
      } else {
        LiteralO1(s);
      }
    }
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle - 64);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 64;
  };
  std::vector<double> engine, literal;
  for (auto _ : state) {
    engine.push_back(quarterTurn(true));
    literal.push_back(quarterTurn(false));
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 64);
  }
  state.counters["engine_us"] = Median(engine);
  state.counters["literal_O1_us"] = Median(literal);
  state.counters["over_literal_O1"] = Median(engine) / Median(literal);
  state.SetLabel(std::to_string(pool.Threads()) + " threads" + (state.range(3) != 0 ? ", every frame shared" : ""));
}

// The turning view on a screen of width x height cut into range(2) bands of
// rows drawn one after the other on one thread, beside the whole frame, 16
// frames of each in turn: what the bands' repeated traversal and column
// logic cost. The counters are the medians of the microseconds a frame and
// the cut frame's cost over the whole one's.
void BandsOnOneThread(benchmark::State& state) {
  Scene s;
  const ViewGeometry g = GeometryFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.renderer = Renderer(g);
  std::vector<uint8_t> pixels(static_cast<size_t>(g.Columns) * g.Rows);
  const Frame frame{pixels.data(), g.Columns, g.Rows, g.Columns};
  s.StartView();
  ApplyGravity(s.world, s.viewer);
  const int bands = static_cast<int>(state.range(2));
  const auto frames = [&](int cut) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 16; ++i) {
      s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle + 1);
      for (int band = 0; band < cut; ++band)
        RenderBands(s.renderer, s.world, s.viewer, s.assets, frame, band, band, cut);
    }
    benchmark::DoNotOptimize(pixels[static_cast<size_t>(g.HorizonRow) * g.Columns + g.CentreX]);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 16;
  };
  std::vector<double> whole, cut;
  for (auto _ : state) {
    whole.push_back(frames(1));
    s.viewer.Angle = static_cast<uint8_t>(s.viewer.Angle - 16);
    cut.push_back(frames(bands));
  }
  state.counters["whole_us"] = Median(whole);
  state.counters["bands_us"] = Median(cut);
  state.counters["ratio"] = Median(cut) / Median(whole);
  state.SetLabel(std::string(PixelPathName(s.renderer.Path)) + ", " + std::to_string(bands) + " bands");
}

}  // namespace

BENCHMARK(PixelPathsInTurn)
    ->ArgNames({"w", "h", "threads"})
    ->Args({320, 200, 1})
    ->Args({640, 400, 1})
    ->Args({1280, 800, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 800, 4})
    ->Args({1920, 1080, 4})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BandsOnOneThread)
    ->ArgNames({"w", "h", "bands"})
    ->ArgsProduct({{320}, {200}, {2, 4, 8}})
    ->ArgsProduct({{1280}, {800}, {2, 4, 8}})
    ->ArgsProduct({{1920}, {1080}, {2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK(CutsInTurn)
    ->ArgNames({"w", "h", "threads"})
    ->ArgsProduct({{320}, {200}, {2, 4}})
    ->ArgsProduct({{640}, {400}, {2, 4}})
    ->ArgsProduct({{1280}, {800}, {2, 4, 8}})
    ->ArgsProduct({{1920}, {1080}, {2, 4, 8}})
    ->ArgsProduct({{2560}, {1600}, {2, 4, 8}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(StripsOnOneThread)
    ->ArgNames({"w", "h", "strips"})
    ->ArgsProduct({{320}, {200}, {2, 4, 8}})
    ->ArgsProduct({{1280}, {800}, {2, 4, 8}})
    ->ArgsProduct({{1920}, {1080}, {2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK(ScreenAgainstLiteralO1)
    ->ArgNames({"w", "h", "threads", "always"})
    ->ArgsProduct({{320}, {200}, {1, 4}, {0, 1}})
    ->ArgsProduct({{1708}, {800}, {1, 4}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(ThreadsInTurn)
    ->ArgNames({"w", "h", "threads", "busy"})
    ->ArgsProduct({{1280}, {800}, {2, 4, 8}, {0, 1}})
    ->ArgsProduct({{1708}, {800}, {4}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {4, 8}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(ScreenTurning)
    ->ArgNames({"w", "h", "threads", "vector"})
    ->ArgsProduct({{640}, {400}, {1, 4}, {0, 1}})
    ->ArgsProduct({{1280}, {800}, {1, 4}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {1, 4}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineTurningPortable);
BENCHMARK(EngineStartView);
BENCHMARK(LiteralStartView);
BENCHMARK(EngineTurning);
BENCHMARK(EngineTurningPicking);
BENCHMARK(LiteralTurning);
BENCHMARK(LiteralTurningO1);
BENCHMARK(LiteralTurningO3Native);
BENCHMARK(TurningAgainstLiteralBuilds)->Unit(benchmark::kMillisecond)->MinTime(2.0);
