// A room's light and a sky ceiling: the light shifts every shade level of a
// room and shades monotonically from -254 to 254, and a sky moves with a turn
// alone, at detail 1, 2 and 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/pick_map.h"
#include "render/view_geometry.h"
#include "render_fixture.h"
#include "world/level_file.h"

namespace {

class LightAndSkyTest : public RenderFixture {
 protected:
  // What a frame starts with: no level, and no texel of the sky's page.
  static constexpr uint8_t Undrawn = 255;

  // A frame of the given detail drawn from the viewer; its view window only.
  std::vector<uint8_t> Draw(int detail) {
    const ViewGeometry g = GeometryFor(ClassicColumns * detail, ClassicRows * detail);
    Renderer fine(g);
    std::vector<uint8_t> bytes(static_cast<size_t>(g.Columns) * g.Rows, Undrawn);
    RenderFrame(fine, world, viewer, assets, Frame{bytes.data(), g.Columns, g.Rows, g.Columns});
    std::vector<uint8_t> window;
    for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
      for (int x = g.ViewLeft; x < g.ViewRight; ++x) window.push_back(bytes[static_cast<size_t>(y) * g.Columns + x]);
    return window;
  }

  void LightEveryRoom(int16_t light) {
    for (int r = 1; r <= world.RoomCount; ++r) world.Looks[r].Light = light;
  }
};

TEST_F(LightAndSkyTest, LightShiftsEveryShadeLevelAndShadesMonotonically) {
  NameLevels();  // a pixel shows its shade level
  CompleteWallLengths(world);
  for (const int detail : {1, 2, 4}) {
    SCOPED_TRACE(detail);
    const std::vector<uint8_t> classic = Draw(detail);
    std::vector<uint8_t> darker;
    for (const int16_t light : {-254, -120, -1, 0, 1, 37, 254}) {
      LightEveryRoom(light);
      const std::vector<uint8_t> frame = Draw(detail);
      if (light == 0) {
        EXPECT_EQ(frame, classic) << "light 0 is the classic shading";
      }
      for (size_t i = 0; i < frame.size(); ++i) {
        if (classic[i] == Undrawn) continue;  // a pixel the frame leaves, as the classic one does
        ASSERT_TRUE(light != -254 || frame[i] == 0) << "every level falls to 0, pixel " << i;
        ASSERT_TRUE(light != 254 || frame[i] == 254) << "every level rises to 254, pixel " << i;
      }
      for (size_t i = 0; i < darker.size(); ++i) ASSERT_LE(darker[i], frame[i]) << "light " << light << ", pixel " << i;
      darker = frame;
    }
    // Some pixel lies between the ends, where one unit of light shows.
    LightEveryRoom(0);
    size_t between = 0;
    for (const uint8_t level : classic) between += level > 0 && level < 254;
    EXPECT_GT(between, classic.size() / 2);
    LightEveryRoom(1);
    const std::vector<uint8_t> brighter = Draw(detail);
    for (size_t i = 0; i < classic.size(); ++i)
      if (classic[i] > 0 && classic[i] < 254) {
        ASSERT_EQ(brighter[i], classic[i] + 1) << "pixel " << i;
      }
    LightEveryRoom(0);
  }
}

TEST_F(LightAndSkyTest, LightIsARoomsOwn) {
  NameLevels();
  CompleteWallLengths(world);
  const std::vector<uint8_t> classic = Draw(1);
  world.Looks[10].Light = -60;  // the corridor, out of sight of the start
  EXPECT_EQ(Draw(1), classic);
  // The start looks north through room 5's portal into room 2, whose floor,
  // walls and ceiling fill most of the view: they alone darken.
  world.Looks[2].Light = -60;
  const std::vector<uint8_t> dark = Draw(1);
  world.Looks[2].Light = 0;
  world.Looks[4].Light = world.Looks[6].Light = -60;
  EXPECT_EQ(Draw(1), classic) << "rooms out of sight";
  for (size_t i = 0; i < dark.size(); ++i) ASSERT_LE(dark[i], classic[i]);
  size_t changed = 0;
  for (size_t i = 0; i < dark.size(); ++i) changed += dark[i] != classic[i];
  EXPECT_GT(changed, dark.size() / 2);
  EXPECT_NE(dark, classic);
}

// A room so large that its sky fills the upper half of the view. The walls
// are texture 3 (colour 200), the floor 4 (colour 210), the sky page 1,
// whose texel is its column u: a pixel below 64 is sky, and says its u.
constexpr const char* SkyHall =
    "roomwalk-level 2\n"
    "start 2000 2000 1 0\n"
    "room 0 200 3 4\n"
    "wall 0 0 0 3\n"
    "wall 4000 0 0 3\n"
    "wall 4000 4000 0 3\n"
    "wall 0 4000 0 3\n"
    "sky 1 1\n";

TEST_F(LightAndSkyTest, ASkyMovesWithATurnAndNotWithAWalk) {
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(SkyHall, "sky.level", level, error)) << error.Text();
  UseLevel(level);
  CompleteWallLengths(world);
  world.Looks[1].Light = -200;  // a sky is unshaded: its colours stay the page's
  for (const int detail : {1, 2, 4}) {
    SCOPED_TRACE(detail);
    const std::vector<uint8_t> here = Draw(detail);
    size_t sky = 0;
    for (const uint8_t c : here) sky += c < 64;
    EXPECT_GT(sky, here.size() / 4);
    viewer.PlayerX = 1200;
    viewer.PlayerY = 2900;
    const std::vector<uint8_t> walked = Draw(detail);
    for (size_t i = 0; i < here.size(); ++i)
      if (here[i] < 64 && walked[i] < 64) {
        ASSERT_EQ(here[i], walked[i]) << "pixel " << i;
      }
    // One angle unit to the left: the sky moves right by two texels.
    ++viewer.Angle;
    const std::vector<uint8_t> turned = Draw(detail);
    size_t moved = 0;
    for (size_t i = 0; i < here.size(); ++i)
      if (walked[i] < 64 && turned[i] < 64) {
        ASSERT_EQ(turned[i], (walked[i] + 2) & 63) << "pixel " << i;
        ++moved;
      }
    EXPECT_GT(moved, here.size() / 4);
    // A whole turn scrolls it by whole pages: back where it was.
    viewer.Angle = static_cast<uint8_t>(viewer.Angle + 255);
    EXPECT_EQ(Draw(detail), walked);
    viewer = StartViewer(level);
  }
}

}  // namespace

namespace {

TEST_F(LightAndSkyTest, ThePickMapNamesASkyItsRoomsCeiling) {
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(SkyHall, "sky.level", level, error)) << error.Text();
  UseLevel(level);
  CompleteWallLengths(world);
  const ViewGeometry g = GeometryFor(ClassicColumns, ClassicRows);
  std::vector<uint8_t> bytes(static_cast<size_t>(g.Columns) * g.Rows, Undrawn);
  Renderer r(g);
  PickMap picks;
  FitPickMap(r, picks);
  RenderFrame(r, world, viewer, assets, Frame{bytes.data(), g.Columns, g.Rows, g.Columns}, nullptr, &picks);
  int sky = 0;
  for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
    for (int x = g.ViewLeft; x < g.ViewRight; ++x)
      if (bytes[static_cast<size_t>(y) * g.Columns + x] < 64) {
        ASSERT_EQ(PickText(picks.At(x, y)), "ceiling 1") << x << "," << y;
        ++sky;
      }
  EXPECT_GT(sky, 1000);
}

}  // namespace
