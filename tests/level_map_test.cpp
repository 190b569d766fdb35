// The map that Tab shows in place of the view: where its lines and the
// viewer's arrow lie at every detail, what its keys do, that the world and
// the status line go on under it, and that the view comes back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "hosts/script/script.h"
#include "recorded_walk.h"
#include "render/level_map.h"
#include "render/map_colours.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

// The viewer stands on a lift in the middle of room 1 and faces east
// (Angle 192), through the portal into room 2 whose far wall is solid:
// 96 units ahead lies the portal, 288 units ahead the far wall, and room 2's
// side walls run 96 units to either side. Walls 0..3 are room 1's (1 the
// portal), 4..7 room 2's (5 the far wall, 7 the portal back).
const char* const LiftAndHall =
    "roomwalk-level 1\n"
    "start 96 96 1 192\n"
    "lift 1 -32 32\n"
    "room 0 96 1 2 1\n"
    "wall 0 0 0 3\n"
    "wall 192 0 2 3\n"
    "wall 192 192 0 3\n"
    "wall 0 192 0 3\n"
    "room 8 80 1 2\n"
    "wall 192 0 0 4\n"
    "wall 384 0 0 4\n"
    "wall 384 192 0 4\n"
    "wall 192 192 1 4\n";

constexpr int PortalAhead = 96;
constexpr int FarWallAhead = 288;
constexpr int SideWallBeside = 96;
constexpr int DefaultUnitsPerPixel = 8;

// The lines that show Tab pressed in pass 2: the map shows from pass 3.
const std::string TabInPass2 = "2 press 15\n2 release 15\n";

// The same without the lift: nothing moves.
const std::string StillLevel = std::string(LiftAndHall).replace(std::string(LiftAndHall).find("lift 1"), 14, "");

Level MapLevel(const std::string& text = LiftAndHall) {
  Level level;
  LevelError error;
  EXPECT_TRUE(ReadLevel(text, "map.level", level, error)) << error.Text();
  return level;
}

Script MapScript(const std::string& text) {
  std::string error;
  std::optional<Script> script = ParseScript(text, error);
  EXPECT_TRUE(script) << error;
  return script.value_or(Script{});
}

const std::string& DataFolder() {
  static const std::string folder = MakeDataDir(true);
  return folder;
}

// A run of the script on the level, Esc in the last pass.
struct MapRun {
  ViewGeometry G;
  std::vector<std::vector<uint8_t>> Frames;
  std::vector<std::string> StatusLines;
  MapColours Colours{};
  WallsSeen Seen;

  uint8_t At(int pass, int x, int y) const { return Frames.at(static_cast<size_t>(pass - 1)).at(y * G.Columns + x); }
  // The map's centre, and a point so many map units ahead of and to the
  // right of it on the map (up and right on the screen).
  int CentreX() const { return G.CentreX; }
  int CentreY() const { return (G.ViewTop + G.ViewBottom) / 2; }
  uint8_t Ahead(int pass, int units, int right = 0, int unitsPerPixel = DefaultUnitsPerPixel) const {
    return At(pass, CentreX() + right * G.Detail / unitsPerPixel, CentreY() - units * G.Detail / unitsPerPixel);
  }
  // So many classic pixels up and to the right of the centre.
  uint8_t Up(int pass, int pixels, int right = 0) const {
    return At(pass, CentreX() + right * G.Detail, CentreY() - pixels * G.Detail);
  }
};

MapRun RunOn(const Level& level, const std::string& scriptText, int passes, const ViewGeometry& g) {
  ScriptPlatform platform(MapScript(scriptText), passes);
  Engine engine(platform, level, DataFolder(), g);
  MapRun run{g, {}, {}, {}, {}};
  if (engine.StartUp()) {
    run.Colours = ChooseMapColours(StateOf(engine).assets.Palette);
    while (engine.RunPass()) {
    }
    run.Seen = StateOf(engine).levelMap.Seen;
  }
  EXPECT_EQ(engine.ShutDown().ExitCode, 0);
  EXPECT_EQ(platform.Frames.size(), static_cast<size_t>(passes));
  run.Frames = platform.Frames;
  run.StatusLines = platform.StatusLines;
  return run;
}

MapRun RunMap(const std::string& scriptText, int passes, const ViewGeometry& g = ClassicGeometry,
              const std::string& level = LiftAndHall) {
  return RunOn(MapLevel(level), scriptText, passes, g);
}

int HeightField(const std::string& statusLine) {
  const size_t at = statusLine.find(" H:");
  return std::stoi(statusLine.substr(at + 3));
}

bool SameOutsideTheView(const MapRun& a, const MapRun& b, int pass) {
  const ViewGeometry& g = a.G;
  for (int y = 0; y < g.Rows; ++y)
    for (int x = 0; x < g.Columns; ++x) {
      const bool inView = x >= g.ViewLeft && x <= g.ViewRight && y >= g.ViewTop && y <= g.ViewBottom;
      if (!inView && a.At(pass, x, y) != b.At(pass, x, y)) return false;
    }
  return true;
}

struct Screen {
  const char* Name;
  ViewGeometry G;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.Name; }

class MapScreenTest : public ::testing::TestWithParam<Screen> {};

TEST_P(MapScreenTest, TabShowsTheWallsSeenAndTheViewersArrowInTheViewWindow) {
  const ViewGeometry& g = GetParam().G;
  const MapRun run = RunMap(TabInPass2, 4, g);
  const MapRun plain = RunMap("", 4, g);
  const MapColours& c = run.Colours;
  ASSERT_EQ(std::set<uint8_t>({c.Ground, c.SolidWall, c.Portal, c.Viewer}).size(), 4u) << "four clear colours";

  EXPECT_EQ(run.Frames[1], plain.Frames[1]) << "pass 2 still shows the view";
  EXPECT_EQ(run.Up(3, 0), c.Viewer) << "the arrow on the view's centre";
  EXPECT_EQ(run.Up(3, 5), c.Viewer) << "the arrow points the way the viewer faces: up";
  EXPECT_EQ(run.Up(3, -7), c.Ground) << "nothing behind the arrow";
  EXPECT_EQ(run.Ahead(3, PortalAhead), c.Portal);
  EXPECT_EQ(run.Ahead(3, FarWallAhead), c.SolidWall);
  EXPECT_EQ(run.Ahead(3, 192, SideWallBeside), c.SolidWall);
  EXPECT_EQ(run.Ahead(3, 192, -SideWallBeside), c.SolidWall);
  EXPECT_EQ(run.Ahead(3, -PortalAhead), c.Ground) << "room 1's back wall was never seen";
  // The whole window is the map's; the rest of the screen is as without it.
  EXPECT_EQ(run.At(3, g.ViewLeft, g.ViewTop), c.Ground);
  EXPECT_EQ(run.At(3, g.ViewRight, g.ViewBottom), c.Ground);
  EXPECT_TRUE(SameOutsideTheView(run, plain, 3));
  EXPECT_EQ(run.StatusLines, plain.StatusLines);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MapScreenTest,
    ::testing::Values(Screen{"Classic", ClassicGeometry},
                      Screen{"Detail2Widescreen", GeometryFor(WidthForAspect(2, 16, 9), 400)},
                      Screen{"Detail3", GeometryFor(960, 600)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelMapTest, TheTraversalMarksTheWallsItDrawsAnOpenColumnOf) {
  const MapRun run = RunMap("", 1);
  WallsSeen expected;
  for (const size_t wall : {1, 4, 5, 6}) expected.set(wall);  // the portal ahead, room 2's far and side walls
  EXPECT_EQ(run.Seen, expected) << "not room 1's walls beside and behind, nor the portal facing away";
}

// Near room 1's south wall, facing east, the view shows room 2's south wall
// (40 units to its left) and not its north wall (152 to its right, too far
// aside): on the map the south wall lies to the left of the arrow, so that
// the map is the view seen from above, not its mirror image.
TEST(LevelMapTest, TheMapHasTheViewsLeftAndRight) {
  std::string level = LiftAndHall;
  level.replace(level.find("start 96 96"), 11, "start 96 40");
  const MapRun run = RunMap(TabInPass2, 3, ClassicGeometry, level);
  ASSERT_TRUE(run.Seen[4]);
  ASSERT_FALSE(run.Seen[6]);
  EXPECT_EQ(run.Ahead(3, 192, -40), run.Colours.SolidWall);
  EXPECT_EQ(run.Ahead(3, 192, 40), run.Colours.Ground);
  EXPECT_EQ(run.Ahead(3, 192, 152), run.Colours.Ground);
}

// The world goes on under the map: the viewer rides the lift down, and the
// status line shows it as it does without the map.
TEST(LevelMapTest, TheWorldAndTheStatusLineGoOnWhileTheMapShows) {
  constexpr int Passes = 12;
  const MapRun run = RunMap(TabInPass2, Passes);
  const MapRun plain = RunMap("", Passes);
  EXPECT_EQ(run.StatusLines, plain.StatusLines);
  std::set<int> heights;
  for (const std::string& line : run.StatusLines) heights.insert(HeightField(line));
  EXPECT_GE(heights.size(), 8u) << "the lift moved the viewer";
  for (int pass = 3; pass <= Passes; ++pass) {
    EXPECT_EQ(run.Up(pass, 0), run.Colours.Viewer) << "pass " << pass;
    EXPECT_TRUE(SameOutsideTheView(run, plain, pass)) << "pass " << pass;
  }
}

// The pixels that a frame of the view leaves alone (here the window's last
// column, which only spans reach) keep the last view's, never the map's: on
// a still scene the view comes back exactly as it is without the map.
TEST(LevelMapTest, TabAgainGivesTheViewBackAsWithoutTheMap) {
  constexpr int Passes = 10;
  const MapRun run = RunMap(TabInPass2 + "5 press 15\n6 release 15\n", Passes, ClassicGeometry, StillLevel);
  const MapRun plain = RunMap("", Passes, ClassicGeometry, StillLevel);
  for (int pass = 3; pass <= 5; ++pass) EXPECT_NE(run.Frames[pass - 1], plain.Frames[pass - 1]) << "pass " << pass;
  for (int pass = 6; pass <= Passes; ++pass) EXPECT_EQ(run.Frames[pass - 1], plain.Frames[pass - 1]) << "pass " << pass;
}

// The script's lines with more lines put in among them by pass; comments go.
std::string WithLines(const std::string& script, const std::string& more) {
  std::vector<std::pair<long, std::string>> lines;
  std::istringstream in(script + more);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.emplace_back(std::stol(line), line);
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [pass, line] : lines) text += line + "\n";
  return text;
}

// A walk through the built-in level, the map shown from pass 61 to pass 100
// while it goes on: every frame after the map is the walk's own, as the
// view went on being drawn under the map, and every status line is too.
TEST(LevelMapTest, AfterTabAndTabAgainAWalksFramesAreTheWalksWithoutTheMap) {
  const Walk walk{"tests/walks/builtin.walk", 240, nullptr};
  const std::string script = ReadFile(SourcePath(walk.Script));
  const std::string tabs = "60 press 15\n60 release 15\n100 press 15\n100 release 15\n";
  const MapRun plain = RunOn(WalkLevel(walk), WithLines(script, ""), walk.Passes, ClassicGeometry);
  const MapRun mapped = RunOn(WalkLevel(walk), WithLines(script, tabs), walk.Passes, ClassicGeometry);
  ASSERT_EQ(plain.Frames.size(), mapped.Frames.size());
  EXPECT_EQ(mapped.StatusLines, plain.StatusLines);
  for (int pass = 1; pass <= walk.Passes; ++pass) {
    const bool mapShows = pass > 60 && pass <= 100;
    if (mapShows)
      EXPECT_EQ(mapped.Up(pass, 0), mapped.Colours.Viewer) << "the map shows in pass " << pass;
    else
      EXPECT_EQ(mapped.Frames[pass - 1], plain.Frames[pass - 1]) << "pass " << pass;
  }
}

// Between passes the map shows too, of the viewer on the way: at the end of
// the way it is the pass's picture, and the screen keeps the view.
TEST(LevelMapTest, TheFramesBetweenPassesShowTheMapWhileItShows) {
  ScriptPlatform platform(MapScript(TabInPass2), 0);
  Engine engine(platform, MapLevel(), DataFolder());
  ASSERT_TRUE(engine.StartUp());
  for (int pass = 1; pass <= 4; ++pass) ASSERT_TRUE(engine.RunPass());
  const MapColours c = ChooseMapColours(StateOf(engine).assets.Palette);
  const Frame screen = engine.Screen();
  std::vector<uint8_t> pixels(static_cast<size_t>(screen.Width) * screen.Height);
  const Frame between{pixels.data(), screen.Width, screen.Height, screen.Width};
  const int centre = (ClassicGeometry.ViewTop + ClassicGeometry.ViewBottom) / 2 * screen.Width + ClassicGeometry.CentreX;
  engine.DrawBetween(0.5, between);
  EXPECT_EQ(pixels[centre], c.Viewer);
  engine.DrawBetween(1.0, between);
  EXPECT_EQ(pixels, platform.Frames.back());
  EXPECT_NE(std::vector<uint8_t>(screen.Pixels, screen.Pixels + pixels.size()), platform.Frames.back())
      << "the screen holds the view, not the map";
  engine.ShutDown();
}

struct ZoomCase {
  const char* Name;
  const char* Keys;      // script lines after Tab's
  int UnitsPerPixel;
};

void PrintTo(const ZoomCase& z, std::ostream* os) { *os << z.Name; }

class MapZoomTest : public ::testing::TestWithParam<ZoomCase> {};

// The portal and a side wall of room 2 lie where the scale puts them, and
// the side wall not where the first scale would.
TEST_P(MapZoomTest, TheZoomKeysChangeTheScale) {
  const ZoomCase& z = GetParam();
  const MapRun run = RunMap(TabInPass2 + z.Keys, 12);
  EXPECT_EQ(run.Ahead(12, PortalAhead, 0, z.UnitsPerPixel), run.Colours.Portal);
  EXPECT_EQ(run.Ahead(12, 192, SideWallBeside, z.UnitsPerPixel), run.Colours.SolidWall);
  if (z.UnitsPerPixel != DefaultUnitsPerPixel) {
    EXPECT_NE(run.Ahead(12, 192, SideWallBeside), run.Colours.SolidWall) << "the first scale's place";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapZoomTest,
    ::testing::Values(ZoomCase{"None", "", 8}, ZoomCase{"EqualsZoomsIn", "4 press 13\n5 release 13\n", 6},
                      ZoomCase{"EqualsTwice", "4 press 13\n4 release 13\n4 press 13\n4 release 13\n", 4},
                      ZoomCase{"MinusZoomsOut", "4 press 12\n4 release 12\n", 12},
                      ZoomCase{"KeypadPlusAndMinus",
                               "4 press 78\n5 release 78\n6 press 74\n6 release 74\n7 press 74\n8 release 74\n", 12},
                      ZoomCase{"HeldIsOnePress", "4 press 12\n5 press 12\n6 press 12\n7 release 12\n", 12}),
    [](const auto& info) { return std::string(info.param.Name); });

// n presses of the key (scan code) in one pass.
std::string Presses(int n, int code) {
  std::string lines;
  for (int i = 0; i < n; ++i)
    lines += "4 press " + std::to_string(code) + "\n4 release " + std::to_string(code) + "\n";
  return lines;
}

// From the first scale (the fifth of eleven) four steps in and six out reach
// the ends, and more presses change nothing.
TEST(LevelMapTest, TheZoomStopsAtBothEnds) {
  const auto last = [](const std::string& keys) { return RunMap(TabInPass2 + keys, 5).Frames.back(); };
  EXPECT_EQ(last(Presses(4, 13)), last(Presses(20, 13)));
  EXPECT_NE(last(Presses(3, 13)), last(Presses(4, 13)));
  EXPECT_EQ(last(Presses(6, 12)), last(Presses(20, 12)));
  EXPECT_NE(last(Presses(5, 12)), last(Presses(6, 12)));
}

// R turns the map north up, as the plan lies: the viewer faces east, which
// then lies to the right (facing north, the view has east on its right); R
// again turns it with the viewer.
TEST(LevelMapTest, RTurnsTheMapBetweenNorthUpAndTurningWithTheViewer) {
  const MapRun run = RunMap(TabInPass2 + "4 press 19\n4 release 19\n6 press 19\n6 release 19\n", 7);
  const MapColours& c = run.Colours;
  EXPECT_EQ(run.Ahead(5, 0, PortalAhead), c.Portal) << "the portal, east of the viewer";
  EXPECT_EQ(run.Ahead(5, 0, FarWallAhead), c.SolidWall);
  EXPECT_EQ(run.Ahead(5, 0, -PortalAhead), c.Ground) << "nothing seen west of the viewer";
  EXPECT_EQ(run.Up(5, 0, 5), c.Viewer) << "the arrow points east";
  EXPECT_EQ(run.Up(5, 5), c.Ground);
  EXPECT_EQ(run.Ahead(5, PortalAhead), c.Ground);
  EXPECT_EQ(run.Ahead(7, PortalAhead), c.Portal) << "turning with the viewer again";
  EXPECT_EQ(run.Up(7, 5), c.Viewer);
}

// Without Tab the map's keys leave every frame as it was, and leave no press
// behind for the map to find later.
TEST(LevelMapTest, TheMapsKeysDoNothingWhileTheViewShows) {
  const std::string keys = "2 press 19\n2 release 19\n3 press 12\n3 release 12\n4 press 13\n";
  const MapRun run = RunMap(keys, 6);
  const MapRun plain = RunMap("", 6);
  EXPECT_EQ(run.Frames, plain.Frames);
  const MapRun later = RunMap(keys + "5 release 13\n6 press 15\n", 8);
  EXPECT_EQ(later.Ahead(8, PortalAhead), later.Colours.Portal) << "turning with the viewer, at the first scale";
  EXPECT_EQ(later.Ahead(8, FarWallAhead), later.Colours.SolidWall);
}

// A window made wider while the map shows: the map fills the new view
// window about its new centre, and Tab gives the view back.
TEST(LevelMapTest, TheMapFollowsAReshapedScreen) {
  ScriptPlatform platform(MapScript(TabInPass2 + "4 press 15\n"), 0);
  Engine engine(platform, MapLevel(), DataFolder());
  ASSERT_TRUE(engine.StartUp());
  for (int pass = 1; pass <= 3; ++pass) ASSERT_TRUE(engine.RunPass());
  const ViewGeometry wide = GeometryFor(WidthForAspect(2, 16, 9), 400);
  engine.Reshape(wide);
  ASSERT_TRUE(engine.RunPass());
  ASSERT_TRUE(engine.RunPass());
  const MapColours c = ChooseMapColours(StateOf(engine).assets.Palette);
  const int centreY = (wide.ViewTop + wide.ViewBottom) / 2;
  const std::vector<uint8_t>& map = platform.Frames[3];
  const std::vector<uint8_t>& view = platform.Frames[4];
  ASSERT_EQ(map.size(), static_cast<size_t>(wide.Columns * wide.Rows));
  EXPECT_EQ(map[centreY * wide.Columns + wide.CentreX], c.Viewer);
  EXPECT_EQ(map[(centreY - PortalAhead * 2 / 8) * wide.Columns + wide.CentreX], c.Portal);
  EXPECT_EQ(map[wide.ViewTop * wide.Columns + wide.ViewRight], c.Ground);
  EXPECT_NE(view[centreY * wide.Columns + wide.CentreX], c.Viewer) << "the view again";
  engine.ShutDown();
}

// The headless program shows the map in its frame dumps, at a finer detail
// and widescreen too.
TEST(LevelMapTest, TheHeadlessRunDumpsTheMap) {
  const std::string dir = MakeDataDir(true);
  WriteFile(dir + "/map.level", LiftAndHall);
  WriteFile(dir + "/tab.script", TabInPass2);
  const RunResult result = RunRoomwalk({"--headless", "--level", "map.level", "--script", "tab.script", "--frames",
                                        "3", "--detail", "2", "--aspect", "16:9", "--dump", "3"},
                                       dir);
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const ViewGeometry g = GeometryFor(WidthForAspect(2, 16, 9), 400);
  const std::string frame = ReadFile(dir + "/frame-000003.raw");
  ASSERT_EQ(frame.size(), static_cast<size_t>(g.Columns * g.Rows));
  const std::string palette = ReadFile(dir + "/GAMEPAL.DAT");
  const MapColours c = ChooseMapColours(reinterpret_cast<const uint8_t*>(palette.data()));
  const auto at = [&](int x, int y) { return static_cast<uint8_t>(frame[static_cast<size_t>(y * g.Columns + x)]); };
  const int centreY = (g.ViewTop + g.ViewBottom) / 2;
  EXPECT_EQ(at(g.CentreX, centreY), c.Viewer);
  EXPECT_EQ(at(g.CentreX, centreY - PortalAhead * 2 / 8), c.Portal);
  EXPECT_EQ(at(g.CentreX, centreY - FarWallAhead * 2 / 8), c.SolidWall);
}

}  // namespace
