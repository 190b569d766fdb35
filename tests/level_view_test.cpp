// The editor's view: a level drawn from a camera outside any run, on the
// data files of a folder, with what each pixel shows.
#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"
#include "shell/level_view.h"
#include "test_support.h"
#include "world/level_file.h"

namespace {

TEST(LevelView, DrawsTheViewARunDrawsFromTheSameSpot) {
  const std::string dir = MakeDataDir(true);
  LevelView view;
  std::string why;
  ASSERT_TRUE(view.Load(BuiltInLevel(), dir, why)) << why;
  ASSERT_TRUE(view.Draw({288, 288, 0, 0}, ClassicGeometry));
  EXPECT_EQ(5, view.CameraRoom());

  RenderScene scene;  // the lift at its start floor, as the file has it
  ASSERT_TRUE(scene.UseGeneratedData());
  scene.PlaceViewer({288, 288, 5, 0, 0, 20, 0});
  scene.Render();
  const Frame picture = view.Picture();
  const ViewGeometry& g = ClassicGeometry;
  for (int y = 0; y < g.Rows; ++y)
    for (int x = 0; x < g.Columns; ++x) {
      const bool inWindow = x >= g.ViewLeft && x <= g.ViewRight && y >= g.ViewTop && y <= g.ViewBottom;
      ASSERT_EQ(inWindow ? scene.Pixel(x, y) : 0, picture.At(x, y)) << x << "," << y;
    }
  EXPECT_EQ("wall 2 1", PickText(view.PickAt(160, 85)));
  EXPECT_EQ("floor 2", PickText(view.PickAt(160, 150)));
  EXPECT_EQ("none", PickText(view.PickAt(5, 5)));
}

// Each draw starts afresh: a camera in no room leaves a picture of colour 0
// and no picks, whatever was drawn before; another screen size is taken at once.
TEST(LevelView, EachDrawStartsAfresh) {
  const std::string dir = MakeDataDir(true);
  LevelView view;
  std::string why;
  ASSERT_TRUE(view.Load(BuiltInLevel(), dir, why)) << why;
  ASSERT_TRUE(view.Draw({288, 288, 64, 0}, ClassicGeometry));
  EXPECT_FALSE(view.Draw({5000, 5000, 0, 0}, ClassicGeometry));
  EXPECT_EQ(0, view.CameraRoom());
  const Frame empty = view.Picture();
  for (int y = 0; y < empty.Height; ++y)
    for (int x = 0; x < empty.Width; ++x) ASSERT_EQ(0, empty.At(x, y)) << x << "," << y;
  EXPECT_EQ("none", PickText(view.PickAt(160, 85)));
  // On a wall line is not inside.
  EXPECT_FALSE(view.Draw({288, 192, 0, 0}, ClassicGeometry));

  const ViewGeometry wide = GeometryFor(WidthForAspect(2, 16, 9), 400);
  ASSERT_TRUE(view.Draw({288, 288, 0, 0}, wide));
  EXPECT_EQ(wide.Columns, view.Picture().Width);
  EXPECT_EQ("wall 2 1", PickText(view.PickAt(wide.CentreX, 170)));
}

TEST(LevelView, RefusesDataFilesThatDoNotSuitTheLevel) {
  const std::string dir = MakeDataDir(true);
  LevelView view;
  std::string why;
  Level level;
  LevelError error;
  ASSERT_TRUE(
      ReadLevel("roomwalk-level 1\nstart 50 50 1 0\nroom 0 64 1 1\nwall 0 0 0 1\nwall 100 0 0 99\n"
                "wall 100 100 0 1\nwall 0 100 0 1\n",
                "editor.level", level, error))
      << error.Text();
  EXPECT_FALSE(view.Load(level, dir, why));
  EXPECT_EQ(0u, why.find("editor.level:5: ")) << why;
  EXPECT_FALSE(view.Loaded());
  EXPECT_FALSE(view.Draw({50, 50, 0, 0}, ClassicGeometry));

  EXPECT_FALSE(view.Load(BuiltInLevel(), dir + "/missing", why));
  EXPECT_NE(std::string::npos, why.find("MYWALLS.DAT cannot be read")) << why;
}

TEST(RoomHolding, FindsTheFirstRoomHoldingThePointStrictlyInside) {
  const Level level = BuiltInLevel();
  EXPECT_EQ(5, RoomHolding(level, 288, 288));
  EXPECT_EQ(1, RoomHolding(level, 150, 100));  // the lift, a triangle
  EXPECT_EQ(0, RoomHolding(level, 192, 288));  // on the wall between rooms 4 and 5
  EXPECT_EQ(0, RoomHolding(level, 20000, 5));
}

}  // namespace
