// Frames cut into strips of columns are byte for byte the whole frame, with
// the same pick map and the same walls seen: a strip runs the columns left
// of it for what each wall carries from column to column, and those right of
// it for the clip buffers and for the runs begun in it, without a store
// beside its own columns. Views from the recorded walks (the Keep's with its
// door, lift, things, sky and lights among them), cut in two at every column
// of the classic screen and at many of the finer ones, and into 3 to 8
// strips at random edges drawn in a random order on one renderer, at detail
// 1, 2 and 4 and wide; and through the pool, every frame shared out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "recorded_walk.h"
#include "render/pixel_path.h"
#include "render/render_pool.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "test_support.h"

namespace {

// Keeps only the frame last shown.
class LastFramePlatform : public ScriptPlatform {
 public:
  using ScriptPlatform::ScriptPlatform;
  void PresentFrame(const Frame& frame, std::string_view) override {
    Last.clear();
    for (int y = 0; y < frame.Height; ++y) Last.insert(Last.end(), frame.Row(y), frame.Row(y) + frame.Width);
  }
  std::vector<uint8_t> Last;
};

// What a frame leaves: its pixels, its pick map and the walls it shows.
struct Picture {
  std::vector<uint8_t> Pixels;
  PickMap Picks;
  WallsSeen Seen;
};

// A frame drawn over a frame that differs from it everywhere, with a pick
// map that names a surface at every pixel: a pixel that a strip fails to
// draw or to clear shows.
struct Canvas {
  Canvas(const ViewGeometry& g, const std::vector<uint8_t>& shown) : Geometry(g) {
    Start.Pixels = shown;
    for (uint8_t& b : Start.Pixels) b = static_cast<uint8_t>(b + 1);
    Start.Picks.Reset(g.Columns, g.Rows);
    std::fill(Start.Picks.Codes.begin(), Start.Picks.Codes.end(), PickCodeOf(PickKind::Thing, 0, 999));
  }
  Picture Fresh() const { return Start; }
  Frame FrameOf(Picture& p) const { return {p.Pixels.data(), Geometry.Columns, Geometry.Rows, Geometry.Columns}; }
  ViewGeometry Geometry;
  Picture Start;
};

// The first difference of two pictures, or "".
std::string Difference(const Picture& expected, const Picture& got, int columns) {
  for (size_t i = 0; i < expected.Pixels.size(); ++i)
    if (expected.Pixels[i] != got.Pixels[i])
      return "pixel " + std::to_string(i % columns) + "," + std::to_string(i / columns);
  for (size_t i = 0; i < expected.Picks.Codes.size(); ++i)
    if (expected.Picks.Codes[i] != got.Picks.Codes[i])
      return "pick map at " + std::to_string(i % columns) + "," + std::to_string(i / columns);
  if (expected.Seen != got.Seen) return "the walls seen";
  return "";
}

struct Case {
  Walk TheWalk;
  bool KeepSet;  // the level needs the keep set's textures
  int Width, Height;
  int EveryPass;  // the views: every so many passes of the walk
  int EdgeStep;   // the two-strip cuts: at every so many columns
};

class StripsTest : public ::testing::TestWithParam<Case> {};

// The keep set's data files, made by the data generator.
std::string KeepDataDir() {
  const std::string dir = MakeTempDir();
  const std::string command = "cd " + ShellQuote(dir) + " && " + ShellQuote(ROOMWALK_MAKEDATA) + " --keep > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return dir;
}

TEST_P(StripsTest, EveryCutIntoStripsGivesTheWholeFrame) {
  const Case& c = GetParam();
  const ViewGeometry geometry = GeometryFor(c.Width, c.Height);
  const std::string data = c.KeepSet ? KeepDataDir() : MakeDataDir(true);
  std::vector<PixelPath> paths;
  for (PixelPath path : BuiltPixelPaths)
    if (PixelPathRuns(path)) paths.push_back(path);
  std::mt19937 random(static_cast<unsigned>(c.Width * 7 + c.Height + c.EveryPass));
  ::testing::internal::CaptureStdout();
  std::string fault;
  int views = 0;
  {
    LastFramePlatform host(WalkScript(c.TheWalk), c.TheWalk.Passes);
    Engine engine(host, WalkLevel(c.TheWalk), data, geometry);
    engine.UseThreads(1);
    if (!engine.StartUp()) fault = "a start-up failed";
    const EngineState& state = StateOf(engine);
    Renderer whole(geometry), cut(geometry);
    const auto draw = [&](Renderer& r, const Canvas& canvas, Picture& p, int first, int last) {
      WallsSeen seen;
      RenderStrip(r, state.world, state.viewer, state.assets, canvas.FrameOf(p), first, last, &seen, &p.Picks);
      p.Seen |= seen;
    };
    for (int pass = 1; fault.empty() && engine.RunPass(); ++pass) {
      if (pass % c.EveryPass != 0) continue;
      ++views;
      const Canvas canvas(geometry, host.Last);
      Picture expected = canvas.Fresh();
      whole.Path = PixelPath::Portable;
      draw(whole, canvas, expected, 0, geometry.Columns - 1);
      // Every way of cutting: in two at each edge, and at random edges.
      std::vector<std::vector<int>> cuts;
      for (int edge = 1; edge < geometry.Columns; edge += c.EdgeStep) cuts.push_back({0, edge, geometry.Columns});
      for (int k = 0; k < 24; ++k) {
        std::vector<int> edges{0, geometry.Columns};
        const int strips = 3 + static_cast<int>(random() % 6);
        // Now and then one on the view's borders or a column beside them.
        if (k % 4 == 0) {
          const int border = k % 8 == 0 ? geometry.ViewLeft : geometry.ViewRight + 1;
          edges.push_back(border + static_cast<int>(random() % 3) - 1);
        }
        while (static_cast<int>(edges.size()) < strips + 1) {
          const int edge = 1 + static_cast<int>(random() % static_cast<unsigned>(geometry.Columns - 1));
          if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
        }
        std::sort(edges.begin(), edges.end());
        cuts.push_back(edges);
      }
      for (size_t k = 0; k < cuts.size(); ++k)
        for (PixelPath path : paths) {
          const std::vector<int>& edges = cuts[k];
          Picture got = canvas.Fresh();
          cut.Path = path;
          // Every other cut keeps the clip buffers beyond a strip only as
          // far as its runs need, a column at a time.
          cut.StripMargin = k % 2 == 0 ? StripReachColumns : 0;
          std::vector<int> order;
          for (size_t s = 0; s + 1 < edges.size(); ++s) order.push_back(static_cast<int>(s));
          std::shuffle(order.begin(), order.end(), random);
          for (int s : order) draw(cut, canvas, got, edges[s], edges[s + 1] - 1);
          const std::string difference = Difference(expected, got, geometry.Columns);
          if (!difference.empty() && fault.empty()) {
            std::string at;
            for (int e : edges) at += " " + std::to_string(e);
            fault = "pass " + std::to_string(pass) + ", strips at" + at + ", " + PixelPathName(path) +
                    " pixel loops: " + difference + " not the whole frame's";
          }
        }
    }
    engine.ShutDown();
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_GT(views, 3);
  EXPECT_EQ(fault, "");
}

// A cross build's tests run under qemu-user, which cannot run a second
// thread of a dynamically linked program: there the pool draws on one.
#ifdef ROOMWALK_TESTS_UNDER_EMULATOR
constexpr int MostTestedThreads = 1;
#else
constexpr int MostTestedThreads = MaxRenderThreads;
#endif

// The pool, every frame shared out, on 1, 2, 4 and 8 threads: its strips
// move from frame to frame with what each cost, and whoever takes a strip
// draws it; the picks and the walls seen are those of the whole frame.
TEST_P(StripsTest, ThePoolSharingEveryFrameGivesTheWholeFrame) {
  const Case& c = GetParam();
  const ViewGeometry geometry = GeometryFor(c.Width, c.Height);
  const std::string data = c.KeepSet ? KeepDataDir() : MakeDataDir(true);
  std::vector<PixelPath> paths;
  for (PixelPath path : BuiltPixelPaths)
    if (PixelPathRuns(path)) paths.push_back(path);
  ::testing::internal::CaptureStdout();
  std::string fault;
  {
    LastFramePlatform host(WalkScript(c.TheWalk), c.TheWalk.Passes);
    Engine engine(host, WalkLevel(c.TheWalk), data, geometry);
    engine.UseThreads(1);
    if (!engine.StartUp()) fault = "a start-up failed";
    const EngineState& state = StateOf(engine);
    Renderer whole(geometry), lead(geometry);
    std::vector<RenderPool> pools(4);
    for (size_t k = 0; k < pools.size(); ++k) {
      pools[k].SetThreads(std::min(1 << k, MostTestedThreads));
      pools[k].SetSharing(RenderPool::Sharing::Always);
    }
    for (int pass = 1; fault.empty() && engine.RunPass(); ++pass) {
      if (pass % 3 != 0) continue;
      const Canvas canvas(geometry, host.Last);
      Picture expected = canvas.Fresh();
      RenderFrame(whole, state.world, state.viewer, state.assets, canvas.FrameOf(expected), &expected.Seen,
                  &expected.Picks);
      for (RenderPool& pool : pools)
        for (PixelPath path : paths) {
          Picture got = canvas.Fresh();
          lead.Path = path;
          pool.Render(lead, state.world, state.viewer, state.assets, canvas.FrameOf(got), &got.Seen, &got.Picks);
          const std::string difference = Difference(expected, got, geometry.Columns);
          if (!difference.empty() && fault.empty())
            fault = "pass " + std::to_string(pass) + ", " + std::to_string(pool.Threads()) + " threads, " +
                    PixelPathName(path) + " pixel loops: " + difference + " not the whole frame's";
        }
    }
    engine.ShutDown();
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(fault, "");
}

const Walk BuiltIn{"tests/walks/builtin.walk", 240, nullptr};
const Walk Octagon{"tests/walks/octagon-court.walk", 300, "levels/octagon-court.level"};
const Walk Keep{"tests/walks/keep.walk", 400, "levels/keep.level"};
const Walk Tower{"tests/walks/tower.walk", 300, "levels/tower.level"};
const Walk Cave{"tests/walks/cave.walk", 300, "levels/cave.level"};
const Walk Gallery{"tests/walks/gallery.walk", 300, "levels/gallery.level"};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  std::string name = c.TheWalk.Script;
  name = name.substr(name.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name + "_" + std::to_string(c.Width) + "x" + std::to_string(c.Height);
}

INSTANTIATE_TEST_SUITE_P(Walks, StripsTest,
                         ::testing::Values(Case{BuiltIn, false, 320, 200, 20, 1}, Case{Octagon, false, 320, 200, 25, 1},
                                           Case{Keep, true, 320, 200, 30, 1}, Case{Tower, false, 320, 200, 50, 1},
                                           Case{Cave, false, 320, 200, 50, 1}, Case{Gallery, false, 320, 200, 50, 1},
                                           Case{Keep, true, 640, 400, 50, 5}, Case{BuiltIn, false, 854, 400, 40, 7},
                                           Case{Keep, true, 1280, 800, 80, 23}, Case{Octagon, false, 1280, 800, 60, 29},
                                           Case{Keep, true, 1708, 800, 90, 37}),
                         CaseName);

// The edges move towards strips of equal cost, half way at a time, and
// every strip keeps a column of the view.
TEST(StripEdgesTest, MoveTowardsEqualCostsAndKeepAColumnEach) {
  const struct {
    std::vector<int> Edges;
    std::vector<double> Costs;
    std::vector<int> Expected;
  } cases[] = {
      {{0, 100, 200, 320}, {10, 10, 10}, {0, 100, 200, 320}},  // balanced: no change
      {{0, 100, 200, 320}, {0, 0, 0}, {0, 100, 200, 320}},     // nothing measured
      {{0, 160, 320}, {30, 10}, {0, 136, 320}},                // the left dearer: it narrows half way
      {{0, 160, 320}, {10, 30}, {0, 184, 320}},
      {{0, 16, 17, 18, 320}, {1, 1, 1, 1000}, {0, 53, 89, 126, 320}},  // the dear strip sheds columns to all
      {{0, 100, 300, 320}, {5, 0, 5}, {0, 86, 301, 320}},              // a strip that cost nothing widens
  };
  for (const auto& c : cases) {
    const std::vector<int> got = BalancedStripEdges(c.Edges, c.Costs, 15, 306);
    EXPECT_EQ(got, c.Expected);
    for (size_t k = 0; k + 1 < got.size(); ++k)
      EXPECT_TRUE(std::max(got[k], 15) < std::min(got[k + 1], 306)) << "strip " << k;
  }
}

}  // namespace
