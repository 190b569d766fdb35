// The pick map: what each pixel of a frame shows. Drawn with pages of one
// colour each, a surface's own number, and a shade table that passes colours
// through, every pixel of the frame names its surface, and the map must name
// the same one, at every screen size, thread count and pixel path; the frame
// itself is the same with the map kept or not. The headless --pick lines are
// those of the golden start view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/pick_map.h"
#include "render/pixel_path.h"
#include "render/render.h"
#include "render/render_pool.h"
#include "render_fixture.h"
#include "test_support.h"
#include "world/level.h"

namespace {

// Colour 0 is nothing drawn; walls are 1.., then the floors, then the ceilings.
class SurfaceColours {
 public:
  explicit SurfaceColours(World& world) : world_(world) {
    int next = 1;
    for (int w = 0; w < world.WallCount; ++w) world.Walls[w].Texture = static_cast<uint8_t>(next++);
    firstFloor_ = next;
    for (int r = 1; r <= world.RoomCount; ++r) world.Rooms[r].FloorTexture = static_cast<uint8_t>(next++);
    firstCeiling_ = next;
    for (int r = 1; r <= world.RoomCount; ++r) world.Rooms[r].CeilingTexture = static_cast<uint8_t>(next++);
    pages_.assign(static_cast<size_t>(next - 1), std::vector<uint8_t>(TexturePageSize));
    for (int n = 1; n < next; ++n) {
      pages_[n - 1].assign(TexturePageSize, static_cast<uint8_t>(n));
      pageTable_.push_back(pages_[n - 1].data());
    }
    for (int level = 0; level < ShadeLevels; ++level)
      for (int c = 0; c < 255; ++c) shades_[level * 255 + c] = static_cast<uint8_t>(c);
  }

  void UseIn(Assets& assets) {
    assets.TexturePages = pageTable_.data();
    assets.TextureCount = static_cast<uint16_t>(pageTable_.size());
    assets.ShadeTable = shades_.data();
  }

  // The surface a pixel of this colour shows.
  PickedSurface Of(uint8_t colour) const {
    if (colour == 0) return {};
    if (colour >= firstCeiling_) return {PickKind::Ceiling, colour - firstCeiling_ + 1, 0};
    if (colour >= firstFloor_) return {PickKind::Floor, colour - firstFloor_ + 1, 0};
    const int wall = colour - 1;
    for (int r = 1; r <= world_.RoomCount; ++r) {
      const Room& room = world_.Rooms[r];
      if (wall >= room.FirstWall && wall <= room.LastWall) return {PickKind::Wall, r, wall - room.FirstWall + 1};
    }
    return {PickKind::Thing, 0, -1};  // no such wall: never a pick
  }

 private:
  World& world_;
  int firstFloor_ = 0;
  int firstCeiling_ = 0;
  std::vector<std::vector<uint8_t>> pages_;
  std::vector<uint8_t*> pageTable_;
  std::vector<uint8_t> shades_ = std::vector<uint8_t>(ShadeTableSize + 1);
};

struct Drawing {
  int Threads;
  PixelPath Path;
};

std::string Name(const PickedSurface& s) { return PickText(s); }

class PickMapTest : public ::testing::Test, public RenderScene {};

TEST_F(PickMapTest, EveryPixelNamesTheSurfaceDrawnThere) {
  CompleteWallLengths(world);
  SurfaceColours colours(world);
  colours.UseIn(assets);
  // The golden views, and a turn on the spot at the start.
  std::vector<View> views = {
      {480, 288, 6, 0, 5, 20, 192}, {330, 96, 2, -60, 5, 0, 64},    {330, 96, 2, -60, 5, 3, 64},
      {288, 288, 5, 40, 0, 20, 32}, {288, 288, 5, -80, 0, 20, 100},
  };
  for (int angle = 0; angle < 256; angle += 16) views.push_back({288, 288, 5, 0, 0, 20, static_cast<uint8_t>(angle)});
  const ViewGeometry screens[] = {ClassicGeometry, GeometryFor(640, 400), GeometryFor(WidthForAspect(2, 16, 9), 400),
                                  GeometryFor(960, 600)};
  std::vector<Drawing> drawings = {{1, PixelPath::Portable}, {3, PixelPath::Portable}};
  if (PixelPathRuns(PixelPath::Avx512Vbmi)) {
    drawings.push_back({1, PixelPath::Avx512Vbmi});
    drawings.push_back({3, PixelPath::Avx512Vbmi});
  }
  for (const ViewGeometry& g : screens) {
    for (const Drawing& d : drawings) {
      Renderer r(g);
      r.Path = d.Path;
      RenderPool bands;
      bands.SetThreads(d.Threads);
      std::vector<uint8_t> picked(static_cast<size_t>(g.Columns) * g.Rows), plain(picked.size());
      const Frame pickedFrame{picked.data(), g.Columns, g.Rows, g.Columns};
      const Frame plainFrame{plain.data(), g.Columns, g.Rows, g.Columns};
      PickMap picks;
      for (const View& v : views) {
        PlaceViewer(v);
        std::fill(picked.begin(), picked.end(), uint8_t{0});
        std::fill(plain.begin(), plain.end(), uint8_t{0});
        bands.Render(r, world, viewer, assets, pickedFrame, nullptr, &picks);
        bands.Render(r, world, viewer, assets, plainFrame);
        const std::string where = std::to_string(g.Columns) + "x" + std::to_string(g.Rows) + " threads " +
                                  std::to_string(d.Threads) + " " + PixelPathName(d.Path) + " angle " +
                                  std::to_string(v.Angle) + " pitch " + std::to_string(v.Pitch);
        ASSERT_EQ(plain, picked) << where;
        ASSERT_EQ(g.Columns, picks.Width);
        ASSERT_EQ(g.Rows, picks.Height);
        for (int y = 0; y < g.Rows; ++y)
          for (int x = 0; x < g.Columns; ++x)
            ASSERT_EQ(Name(colours.Of(picked[static_cast<size_t>(y) * g.Columns + x])), Name(picks.At(x, y)))
                << where << " at " << x << "," << y;
      }
    }
  }
}

// What roomwalk --headless --pick prints after the run, for classic pixels
// each asked at the pixel of a screen of the given detail and width that
// lies in its middle (the view is widened about its centre column), beside
// the lines expected: "pick X,Y: " and each surface of `surfaces`, one a line.
struct PickRun {
  std::string Printed;
  std::string Expected;
};
PickRun HeadlessPicks(const std::string& dir, const std::vector<std::string>& run, int detail, int width,
                      const std::vector<std::pair<int, int>>& classicPixels, const std::string& surfaces) {
  std::vector<std::string> args = run;
  args.insert(args.end(), {"--render", std::to_string(width) + "x" + std::to_string(200 * detail)});
  PickRun picks;
  const int shift = width / 2 - 160 * detail;
  size_t line = 0;
  for (const auto& [x, y] : classicPixels) {
    const std::string at =
        std::to_string(x * detail + detail / 2 + shift) + "," + std::to_string(y * detail + detail / 2);
    args.insert(args.end(), {"--pick", at});
    const size_t end = surfaces.find('\n', line) + 1;
    picks.Expected += "pick " + at + ": " + surfaces.substr(line, end - line);
    line = end;
  }
  const RunResult result = RunRoomwalk(args, dir);
  EXPECT_EQ(0, result.ExitCode) << result.Err;
  // After the console's exit report.
  const size_t first = result.Out.find("\npick ");
  picks.Printed = first == std::string::npos ? result.Out : result.Out.substr(first + 1);
  return picks;
}

// The start view: room 2's north wall straight ahead through the portal of
// room 5, room 1's (the lift's) on the left, room 3's on the right, room 2's
// floor below (room 5's own lies under the view's lowest row). Looking up, the
// ceilings of room 2 and, at the left edge, room 2's west wall.
TEST(HeadlessPick, TheGoldenStartViewAtEveryDetailAndWidth) {
  const std::string dir = MakeDataDir(true);
  WriteFile(dir + "/up.script", "1 bytes E0 49\n12 bytes E0 C9\n");
  struct Case {
    std::vector<std::string> Run;
    std::vector<std::pair<int, int>> Pixels;
    const char* Surfaces;
  };
  const Case cases[] = {
      // A wall column down the middle.
      {{"--headless", "--frames", "1"},
       {{160, 15}, {160, 50}, {160, 100}, {160, 120}, {160, 155}, {160, 160}, {160, 5}},
       "wall 2 1\nwall 2 1\nwall 2 1\nfloor 2\nfloor 2\nnone\nnone\n"},
      // A floor row and the walls on either side.
      {{"--headless", "--frames", "1"},
       {{15, 150}, {60, 150}, {160, 150}, {300, 150}, {60, 85}, {260, 85}},
       "floor 2\nfloor 2\nfloor 2\nfloor 2\nwall 1 3\nwall 3 1\n"},
      // A ceiling row, looking up.
      {{"--headless", "--frames", "14", "--script", "up.script"},
       {{15, 20}, {40, 20}, {160, 20}, {260, 20}, {160, 100}},
       "wall 2 4\nceiling 2\nceiling 2\nceiling 2\nwall 2 1\n"},
  };
  struct Screen {
    int Detail, Width;
  };
  const Screen screens[] = {{1, 320}, {2, 640}, {1, WidthForAspect(1, 16, 9)}, {3, WidthForAspect(3, 21, 9)}};
  for (const Case& c : cases)
    for (const Screen& s : screens) {
      const PickRun picks = HeadlessPicks(dir, c.Run, s.Detail, s.Width, c.Pixels, c.Surfaces);
      EXPECT_EQ(picks.Expected, picks.Printed) << "detail " << s.Detail << " width " << s.Width;
    }
  // The classic view window's edges: its last columns, and the border beside them.
  const PickRun edges = HeadlessPicks(dir, {"--headless", "--frames", "1"}, 1, 320,
                                      {{305, 150}, {306, 150}, {14, 100}, {0, 0}}, "floor 2\nnone\nnone\nnone\n");
  EXPECT_EQ(edges.Expected, edges.Printed);
}

// While the map shows in place of the view nothing of the level is drawn as
// a surface; once Tab brings the view back, its surfaces are picked again.
TEST(HeadlessPick, TheMapShowsNoSurface) {
  const std::string dir = MakeDataDir(true);
  WriteFile(dir + "/tab.script", "1 bytes 0F\n2 bytes 8F\n4 bytes 0F\n5 bytes 8F\n");
  for (const auto& [frames, expected] : {std::pair{"3", "pick 160,85: none\npick 100,150: none\n"},
                                         std::pair{"6", "pick 160,85: wall 2 1\npick 100,150: floor 2\n"}}) {
    const RunResult run = RunRoomwalk(
        {"--headless", "--frames", frames, "--script", "tab.script", "--pick", "160,85", "--pick", "100,150"}, dir);
    EXPECT_EQ(0, run.ExitCode) << run.Err;
    EXPECT_EQ(expected, run.Out.substr(run.Out.find("\npick ") + 1)) << frames << " passes";
  }
}

// A pixel beyond the screen, or a value that is no pixel, is refused before
// the run with the usage error's code.
TEST(HeadlessPick, RefusesAPixelOffTheScreen) {
  const std::string dir = MakeDataDir(true);
  const struct {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"--pick", "320,0"}, "--pick 320,0 lies outside the 320x200 screen"},
      {{"--detail", "2", "--pick", "100,400"}, "--pick 100,400 lies outside the 640x400 screen"},
      {{"--pick", "-1,3"}, "option --pick needs a pixel X,Y"},
      {{"--pick", "3"}, "option --pick needs a pixel X,Y"},
      {{"--pick", "3,4,5"}, "option --pick needs a pixel X,Y"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "1"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const RunResult result = RunRoomwalk(args, dir);
    EXPECT_EQ(2, result.ExitCode) << c.Says;
    EXPECT_NE(std::string::npos, result.Err.find(c.Says)) << result.Err;
    EXPECT_EQ("", result.Out) << c.Says;
  }
}

TEST(PickText, NamesEachKindAsTheLinesDo) {
  EXPECT_EQ("wall 3 2", PickText({PickKind::Wall, 3, 2}));
  EXPECT_EQ("floor 11", PickText({PickKind::Floor, 11, 0}));
  EXPECT_EQ("ceiling 1", PickText({PickKind::Ceiling, 1, 0}));
  EXPECT_EQ("thing 7", PickText({PickKind::Thing, 0, 7}));
  EXPECT_EQ("none", PickText({}));
  EXPECT_EQ((PickedSurface{PickKind::Wall, 255, 256}), SurfaceOfCode(PickCodeOf(PickKind::Wall, 255, 256)));
  EXPECT_EQ((PickedSurface{PickKind::Thing, 0, 255}), SurfaceOfCode(PickCodeOf(PickKind::Thing, 0, 255)));
  PickMap map;
  map.Reset(4, 3);
  EXPECT_EQ(PickKind::None, map.At(-1, 0).Kind);
  EXPECT_EQ(PickKind::None, map.At(4, 2).Kind);
}

}  // namespace
