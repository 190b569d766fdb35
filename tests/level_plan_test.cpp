// The plan of a level: where its walls, portals, start and messages land in
// the picture, and the commands that write it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "hosts/plan/level_plan.h"
#include "level_samples.h"
#include "test_support.h"
#include "world/level_check.h"

namespace fs = std::filesystem;

namespace {

// Room 1's east side: a solid wall from (192, 0) to (192, 96), then a portal
// on to (192, 192), listed after the wall, so the portal cannot be walked
// through from room 1. The start looks east (Angle 192).
const char* const Door =
    "roomwalk-level 1\nstart 150 150 1 192\n"
    "room 0 96 1 2\nwall 0 0 0 3\nwall 192 0 0 3\nwall 192 96 2 3\nwall 192 192 0 3\nwall 0 192 0 3\n"
    "room 40 96 1 2\nwall 192 96 0 4\nwall 384 96 0 4\nwall 384 192 0 4\nwall 192 192 1 4\n";

PlanColour At(const PlanRaster& plan, PlanPoint p) {
  return plan.At(static_cast<int>(std::floor(p.X)), static_cast<int>(std::floor(p.Y)));
}

std::string Name(PlanColour c) { return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B); }

TEST(LevelPlanTest, WallsPortalsStartAndWarningsLandWhereTheyAre) {
  const std::vector<LevelMessage> messages = CheckLevel(Door, "door.level");
  ASSERT_EQ(messages.size(), 2u);
  PlanView view;
  const PlanRaster plan = DrawLevelPlan(Door, messages, &view);
  // 384 x 192 units: the long side fills the picture, north (-Y) up, east
  // (+X) to the right.
  EXPECT_EQ(plan.Width(), PlanSize);
  EXPECT_EQ(plan.Height(), (PlanSize - 2 * PlanMargin) / 2 + 2 * PlanMargin);
  EXPECT_LT(view.ToPixel(0, 0).Y, view.ToPixel(0, 192).Y);
  EXPECT_LT(view.ToPixel(0, 0).X, view.ToPixel(384, 0).X);

  EXPECT_EQ(At(plan, view.ToPixel(192, 144)), PlanPortal) << Name(At(plan, view.ToPixel(192, 144)));
  EXPECT_EQ(At(plan, view.ToPixel(192, 30)), PlanSolidWall);
  EXPECT_EQ(At(plan, view.ToPixel(288, 96)), PlanSolidWall) << "room 2's north wall";
  const PlanColour room1 = At(plan, view.ToPixel(60, 30)), room2 = At(plan, view.ToPixel(330, 110));
  EXPECT_NE(room1, room2) << "floors 0 and 40 are shaded apart";
  EXPECT_NE(room1, PlanPaper);

  // The arrow: its spot at the start, its head to the east, nothing north.
  const PlanPoint start = view.ToPixel(150, 150);
  EXPECT_EQ(At(plan, start), PlanPaper);
  EXPECT_EQ(At(plan, {start.X + 14, start.Y}), PlanStart);
  EXPECT_EQ(At(plan, {start.X - 10, start.Y}), PlanStart);
  EXPECT_EQ(At(plan, {start.X, start.Y - 16}), room1);
  EXPECT_EQ(At(plan, {start.X - 24, start.Y}), room1);

  // The portal's warning is circled on it.
  const PlanPoint door = view.ToPixel(192, 144);
  EXPECT_EQ(At(plan, {door.X - 18, door.Y}), PlanWarning);
  EXPECT_EQ(At(plan, {door.X, door.Y + 18}), PlanWarning);
}

// Two rooms side by side, the second a lift: only it is hatched.
TEST(LevelPlanTest, ALiftIsHatched) {
  PlanView view;
  const PlanRaster plan = DrawLevelPlan(TwoRooms, CheckLevel(TwoRooms, "two.level"), &view);
  const auto hatched = [&](double x0, double x1) {
    int count = 0;
    for (double y = 20; y < 180; y += 2)
      for (double x = x0; x < x1; x += 2) count += At(plan, view.ToPixel(x, y)) == PlanLift;
    return count;
  };
  EXPECT_EQ(hatched(20, 180), 0);
  EXPECT_GT(hatched(212, 372), 500);
}

TEST(LevelPlanTest, AnErrorIsCircledInRed) {
  std::string text = Door;
  text.replace(text.find("wall 384 192 0 4"), 16, "wall 384 192 0 0");  // texture 0, at line 12
  const std::vector<LevelMessage> messages = CheckLevel(text, "bad.level");
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_FALSE(messages[0].Warning);
  PlanView view;
  const PlanRaster plan = DrawLevelPlan(text, messages, &view);
  const PlanPoint wall = view.ToPixel(288, 192);  // the middle of line 12's wall
  EXPECT_EQ(At(plan, {wall.X + 18, wall.Y}), PlanError);
  EXPECT_EQ(At(plan, wall), PlanSolidWall) << "a file that does not read is drawn all the same";
}

#ifdef ROOMWALK_HAVE_PNG
bool IsPng(const std::string& bytes, uint32_t& width) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  width = 0;
  for (int i = 16; i < 20; ++i) width = width << 8 | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  return true;
}

TEST(LevelPlanTest, BothCommandsWriteThePlan) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/door.level", Door);
  const RunResult plan = RunRoomwalk({"--plan", "door.level", "plan.png"}, dir);
  EXPECT_EQ(plan.ExitCode, 0) << plan.Err;
  EXPECT_NE(plan.Err.find("door.level:6: warning: "), std::string::npos) << plan.Err;
  uint32_t width = 0;
  EXPECT_TRUE(IsPng(ReadFile(dir + "/plan.png"), width));
  EXPECT_EQ(width, static_cast<uint32_t>(PlanSize));
  const RunResult checked = RunRoomwalk({"--check-level", "door.level", "--plan", "checked.png"}, dir);
  EXPECT_EQ(checked.ExitCode, 0) << checked.Err;
  EXPECT_EQ(ReadFile(dir + "/checked.png"), ReadFile(dir + "/plan.png"));
  EXPECT_EQ(RunRoomwalk({"--plan", "door.level", "strict.png", "--strict"}, dir).ExitCode, 1);
  EXPECT_TRUE(fs::exists(dir + "/strict.png")) << "the plan shows why";

  // A bad file is drawn with its error and fails; a plan nowhere to write fails apart.
  std::string text = Door;
  WriteFile(dir + "/bad.level", text.replace(text.find("start 150"), 9, "start 950"));
  EXPECT_EQ(RunRoomwalk({"--plan", "bad.level", "bad.png"}, dir).ExitCode, 1);
  EXPECT_TRUE(IsPng(ReadFile(dir + "/bad.png"), width));
  const RunResult nowhere = RunRoomwalk({"--plan", "door.level", "no/such/folder/plan.png"}, dir);
  EXPECT_EQ(nowhere.ExitCode, 3);
  EXPECT_NE(nowhere.Err.find("roomwalk: the plan no/such/folder/plan.png cannot be written"), std::string::npos)
      << nowhere.Err;
  EXPECT_EQ(RunRoomwalk({"--plan", "door.level"}, dir).ExitCode, 2);
  EXPECT_EQ(RunRoomwalk({"--check-level", "door.level", "--plan"}, dir).ExitCode, 2);
}
#else
TEST(LevelPlanTest, ABuildWithoutPngSaysSo) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/door.level", Door);
  const RunResult plan = RunRoomwalk({"--plan", "door.level", "plan.png"}, dir);
  EXPECT_EQ(plan.ExitCode, 2);
  EXPECT_EQ(plan.Err, "roomwalk: --plan: this roomwalk was built without PNG support (ROOMWALK_PNG=OFF)\n");
  EXPECT_FALSE(fs::exists(dir + "/plan.png"));
}
#endif

}  // namespace

namespace {

// Version 2's lines on the plan: the door across its room, the switches on
// their walls, the sky room in its colour, the things as dots, and a dark
// room darker than the same room lit as usual.
TEST(LevelPlanTest, DoorsSwitchesSkiesThingsAndLightAreDrawn) {
  PlanView view;
  const PlanRaster plan = DrawLevelPlan(DoorRooms, {}, &view);
  EXPECT_EQ(At(plan, view.ToPixel(208, 150)), PlanDoor) << "across the door room, between its portals";
  EXPECT_EQ(At(plan, view.ToPixel(96, 0)), PlanSwitch) << "on wall 1 of room 1";
  EXPECT_EQ(At(plan, view.ToPixel(96, 192)), PlanSwitch) << "on wall 3";
  EXPECT_EQ(At(plan, view.ToPixel(200, 0)), PlanSolidWall) << "the door room's own wall";
  EXPECT_EQ(At(plan, view.ToPixel(300, 96)), PlanThing);
  int sky = 0;
  for (int x = 240; x < 400; x += 4) sky += At(plan, view.ToPixel(x, 40)) == PlanSky;
  EXPECT_GT(sky, 10);
  std::string lit = DoorRooms;
  lit.replace(lit.find("light 1 -40"), 11, "light 1 0  ");
  const PlanRaster bright = DrawLevelPlan(lit, {}, &view);
  const PlanColour dark = At(plan, view.ToPixel(40, 150)), usual = At(bright, view.ToPixel(40, 150));
  EXPECT_LT(dark.R + dark.G + dark.B, usual.R + usual.G + usual.B);
}

}  // namespace

// The plan's prose ("triggered lift", "the higher a room's floor") is read
// at one font pixel a dot: its "g" must not be the screen font's, which at
// that size reads as an "s". Its tail hangs under the line; an "s" sits on it.
TEST(LevelPlanTest, TheLetterGHangsBelowTheLineWhereSDoesNot) {
  const PlanColour paper{255, 255, 255}, ink{0, 0, 0};
  auto inkedRows = [&](const char* letter) {
    PlanRaster raster(8, 10, paper);
    raster.Text(0, 0, letter, 1, ink);
    std::string rows;
    for (int y = 0; y < raster.Height(); ++y) {
      bool inked = false;
      for (int x = 0; x < raster.Width(); ++x) inked = inked || raster.At(x, y) == ink;
      rows += inked ? '#' : '.';
    }
    return rows;
  };
  EXPECT_EQ(inkedRows("g"), "..######..");
  EXPECT_EQ(inkedRows("s"), "..#####...");
  EXPECT_EQ(inkedRows("o"), inkedRows("s"));
}
