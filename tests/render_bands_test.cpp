// Frames drawn in bands of rows on several threads, and with each of the
// pixel loops the CPU can run, are byte for byte the frames of one thread
// with the portable loops: recorded walks at several screen sizes, every
// engine stepped pass by pass beside the reference. Which thread draws which
// band depends on who has a core, so every cut of a frame into bands, in
// any order and with neighbours joined, is also drawn on one thread, and the
// pool is made to share every frame out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hosts/script/script.h"
#include "recorded_walk.h"
#include "render/pixel_path.h"
#include "render/render_pool.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

// Keeps only the frame last shown: a walk's frames at detail 4 would fill
// hundreds of megabytes.
class LastFramePlatform : public ScriptPlatform {
 public:
  using ScriptPlatform::ScriptPlatform;
  void PresentFrame(const Frame& frame, std::string_view) override {
    Last.clear();
    for (int y = 0; y < frame.Height; ++y) Last.insert(Last.end(), frame.Row(y), frame.Row(y) + frame.Width);
  }
  std::vector<uint8_t> Last;
};

// One way of drawing the walk.
struct Drawing {
  int Threads;
  PixelPath Path;
};

struct WalkRun {
  WalkRun(const Walk& walk, const std::string& data, const ViewGeometry& geometry, Drawing drawing)
      : Way(drawing), Host(WalkScript(walk), walk.Passes), Runner(Host, WalkLevel(walk), data, geometry) {
    Runner.UseThreads(drawing.Threads);
  }
  Drawing Way;
  LastFramePlatform Host;
  Engine Runner;
};

// FNV-1a over the frame's bytes.
uint64_t Checksum(const std::vector<uint8_t>& bytes) {
  uint64_t h = 14695981039346656037ULL;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

struct Case {
  Walk TheWalk;
  int Width, Height;
};

// A cross build's tests run under qemu-user, which on the build machines
// cannot run a second thread of a dynamically linked program (a plain
// std::thread join hangs there, a static one runs): there the bands are drawn
// on one thread, and the frames compared with this host's by the host
// comparison.
#ifdef ROOMWALK_TESTS_UNDER_EMULATOR
constexpr int MostTestedThreads = 1;
#else
constexpr int MostTestedThreads = MaxRenderThreads;
#endif

class BandsTest : public ::testing::TestWithParam<Case> {};

TEST_P(BandsTest, EveryThreadCountAndPixelPathGivesTheFramesOfOneThread) {
  const Case& c = GetParam();
  const ViewGeometry geometry = GeometryFor(c.Width, c.Height);
  const std::string data = MakeDataDir(true);
  std::vector<Drawing> drawings{{1, PixelPath::Portable}};
  for (int threads = 1; threads <= MostTestedThreads; ++threads)
    for (PixelPath path : {PixelPath::Portable, PixelPath::Avx512Vbmi})
      if (PixelPathRuns(path) && !(threads == 1 && path == PixelPath::Portable)) drawings.push_back({threads, path});

  // The consoles write to standard output; what the test finds is told once
  // the output is its own again. One engine runs at a time, so that the
  // helpers of one do not wait for cores behind those of all the others: the
  // reference's frames are kept as checksums.
  ::testing::internal::CaptureStdout();
  std::string fault;
  std::vector<uint64_t> reference;
  for (const Drawing& d : drawings) {
    WalkRun run(c.TheWalk, data, geometry, d);
    if (!run.Runner.StartUp()) fault = "a start-up failed";
    StateOf(run.Runner).renderer.Path = d.Path;
    if (run.Runner.RenderThreads() != (RenderThreadsAvailable() ? d.Threads : 1))
      fault = "the engine draws on " + std::to_string(run.Runner.RenderThreads()) + " threads";
    const bool first = reference.empty();
    size_t pass = 0;
    for (bool on = fault.empty(); on && fault.empty(); ++pass) {
      if (pass == 1000) fault = "the walk does not end";
      on = run.Runner.RunPass();
      if (run.Host.Last.size() != static_cast<size_t>(c.Width) * c.Height) fault = "the frame's size";
      const uint64_t sum = Checksum(run.Host.Last);
      if (first)
        reference.push_back(sum);
      else if (pass >= reference.size() || sum != reference[pass])
        fault = "pass " + std::to_string(pass + 1) + ", " + std::to_string(d.Threads) + " threads, " +
                PixelPathName(d.Path) + " pixel loops: not the frame of one thread";
    }
    if (fault.empty() && pass != reference.size()) fault = "the walk ended at another pass";
    run.Runner.ShutDown();
    if (!fault.empty()) break;
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(fault, "");
}

// The ways a frame of this many bands is put together: one band at a time
// from the bottom, as the threads take them, and from the top; the bottom
// band, then all the others in one go, as the caller draws a frame that no
// helper came for; and every other band, then the rest.
std::vector<std::vector<std::pair<int, int>>> BandOrders(int bands) {
  std::vector<std::pair<int, int>> upward, downward, joined{{bands - 1, bands - 1}, {0, bands - 2}}, skipping;
  for (int k = 0; k < bands; ++k) {
    upward.push_back({bands - 1 - k, bands - 1 - k});
    downward.push_back({k, k});
  }
  for (int k = 0; k < bands; k += 2) skipping.push_back({k, k});
  for (int k = 1; k < bands; k += 2) skipping.push_back({k, k});
  return {upward, downward, joined, skipping};
}

TEST_P(BandsTest, EveryCutIntoBandsGivesTheWholeFrame) {
  const Case& c = GetParam();
  const ViewGeometry geometry = GeometryFor(c.Width, c.Height);
  const std::string data = MakeDataDir(true);
  ::testing::internal::CaptureStdout();
  std::string fault;
  {
    WalkRun run(c.TheWalk, data, geometry, {1, PixelPath::Portable});
    if (!run.Runner.StartUp()) fault = "a start-up failed";
    std::vector<PixelPath> paths{PixelPath::Portable};
    if (PixelPathRuns(PixelPath::Avx512Vbmi)) paths.push_back(PixelPath::Avx512Vbmi);
    Renderer whole(geometry), cut(geometry);
    std::vector<RenderPool> pools(static_cast<size_t>(MostTestedThreads));
    for (int k = 0; k < MostTestedThreads; ++k) {
      pools[static_cast<size_t>(k)].SetThreads(k + 1);
      pools[static_cast<size_t>(k)].SetSharing(RenderPool::Sharing::Always);
    }
    // Every eleventh pass: each is a view of its own, and a walk's passes
    // at every cut would take minutes at the largest screens.
    for (int pass = 1; fault.empty() && run.Runner.RunPass(); ++pass) {
      if (pass % 11 != 0) continue;
      // Not the frame shown: a row that a cut leaves out would keep what the
      // view showed before, which is mostly what it shows now.
      std::vector<uint8_t> before = run.Host.Last;
      for (uint8_t& b : before) b = static_cast<uint8_t>(b + 1);
      const Frame shape{nullptr, c.Width, c.Height, c.Width};
      std::vector<uint8_t> expected = before;
      whole.Path = PixelPath::Portable;
      RenderBands(whole, StateOf(run.Runner).world, StateOf(run.Runner).viewer, StateOf(run.Runner).assets,
                  {expected.data(), shape.Width, shape.Height, shape.Stride}, 0, 0, 1);
      // The pool, every frame shared, each band drawn by whoever takes it.
      for (RenderPool& pool : pools)
        for (PixelPath path : paths) {
          std::vector<uint8_t> got = before;
          cut.Path = path;
          pool.Render(cut, StateOf(run.Runner).world, StateOf(run.Runner).viewer, StateOf(run.Runner).assets,
                      {got.data(), shape.Width, shape.Height, shape.Stride});
          if (got != expected && fault.empty())
            fault = "pass " + std::to_string(pass) + ", " + std::to_string(pool.Threads()) +
                    " threads sharing every frame, " + PixelPathName(path) + " pixel loops: not the whole frame";
        }
      for (int bands : {2, 3, 5, 8, 16, 17})
        for (PixelPath path : paths)
          for (const auto& order : BandOrders(bands)) {
            std::vector<uint8_t> got = before;
            cut.Path = path;
            for (const auto& [first, last] : order)
              RenderBands(cut, StateOf(run.Runner).world, StateOf(run.Runner).viewer, StateOf(run.Runner).assets,
                          {got.data(), shape.Width, shape.Height, shape.Stride}, first, last, bands);
            if (got != expected && fault.empty())
              fault = "pass " + std::to_string(pass) + ", " + std::to_string(bands) + " bands from band " +
                      std::to_string(order.front().first) + ", " + PixelPathName(path) +
                      " pixel loops: not the whole frame";
          }
    }
    run.Runner.ShutDown();
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(fault, "");
}

const Walk BuiltIn{"tests/walks/builtin.walk", 240, nullptr};
const Walk Octagon{"tests/walks/octagon-court.walk", 300, "levels/octagon-court.level"};

INSTANTIATE_TEST_SUITE_P(Walks, BandsTest,
                         ::testing::Values(Case{BuiltIn, 320, 200}, Case{Octagon, 320, 200}, Case{BuiltIn, 640, 400},
                                           Case{BuiltIn, 854, 400}, Case{Octagon, 640, 400}, Case{BuiltIn, 1280, 800},
                                           Case{Octagon, 1280, 800}, Case{Octagon, 1920, 1080}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Case& c = info.param;
                           return std::string(c.TheWalk.LevelFile == nullptr ? "BuiltIn_" : "Octagon_") +
                                  std::to_string(c.Width) + "x" + std::to_string(c.Height);
                         });

// The default: one thread below detail 3, where the bands do not pay.
TEST(RenderPoolTest, DefaultCountFollowsTheDetail) {
  EXPECT_EQ(DefaultRenderThreads(1), 1);
  EXPECT_EQ(DefaultRenderThreads(2), 1);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int expected = RenderThreadsAvailable() ? std::clamp(cores, 1, MaxRenderThreads) : 1;
  EXPECT_EQ(DefaultRenderThreads(3), expected);
  EXPECT_EQ(DefaultRenderThreads(8), expected);
}

}  // namespace
