// The plan and the view agree on left and right: a side room drawn on the
// left of the start's arrow by --plan (north up, X to the right, Y downward)
// is on the viewer's left in the game, and turning about shows it where the
// compass says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hosts/plan/level_plan.h"
#include "recorded_walk.h"
#include "test_support.h"
#include "world/level_check.h"

namespace {

constexpr int SideRoom = 4;

std::string SideRoomLevel() { return ReadFile(SourcePath("tests/levels/side-room.level")); }

// The level with another start line.
std::string StartingAt(const std::string& start) {
  std::string text = SideRoomLevel();
  const size_t at = text.find("\nstart ") + 1;
  return text.replace(at, text.find('\n', at) - at, start);
}

// The columns of the view's middle row (classic columns, at the detail) in
// which the first frame shows the side room.
std::vector<int> SideRoomColumns(const std::string& text, int detail) {
  const std::string dir = MakeDataDir(true);
  WriteFile(dir + "/side.level", text);
  std::vector<std::string> args = {"--headless", "--level",  "side.level",          "--frames",
                                   "1",          "--detail", std::to_string(detail)};
  for (int x = 15; x <= 305; ++x)
    args.insert(args.end(), {"--pick", std::to_string(x * detail) + "," + std::to_string(85 * detail)});
  const RunResult run = RunRoomwalk(args, dir);
  EXPECT_EQ(0, run.ExitCode) << run.Err;
  std::vector<int> columns;
  for (int x = 15; x <= 305; ++x) {
    const std::string line = "pick " + std::to_string(x * detail) + "," + std::to_string(85 * detail) + ": wall " +
                             std::to_string(SideRoom) + " ";
    if (run.Out.find(line) != std::string::npos) columns.push_back(x);
  }
  return columns;
}

TEST(Handedness, TheSideRoomLeftOfTheArrowOnThePlanIsOnTheViewersLeft) {
  const std::string text = SideRoomLevel();
  PlanView view;
  const PlanRaster plan = DrawLevelPlan(text, CheckLevel(text, "side-room.level"), &view);
  const PlanPoint start = view.ToPixel(352, 760), side = view.ToPixel(160, 400), hall = view.ToPixel(320, 400);
  EXPECT_LT(side.X, start.X);
  EXPECT_LT(side.X, hall.X);
  EXPECT_LT(hall.Y, start.Y) << "the hall's middle is north of the start, up the plan";
  // The arrow points up the plan (north, angle 0), not down.
  const auto at = [&plan](double x, double y) {
    return plan.At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  };
  EXPECT_EQ(PlanStart, at(start.X, start.Y - 14));
  EXPECT_NE(PlanStart, at(start.X, start.Y + 20));

  for (const int detail : {1, 2}) {
    const std::vector<int> columns = SideRoomColumns(text, detail);
    ASSERT_FALSE(columns.empty()) << "detail " << detail;
    EXPECT_LT(columns.back(), 160) << "detail " << detail << ": the side room is in the left half";
  }
}

// From the hall's north end facing south the side room is on the right; from
// the doorway facing west it is straight ahead.
TEST(Handedness, TurningShowsTheSideRoomWhereTheCompassSays) {
  const std::vector<int> south = SideRoomColumns(StartingAt("start 288 40 3 128"), 1);
  ASSERT_FALSE(south.empty());
  EXPECT_GT(south.front(), 160);
  const std::vector<int> west = SideRoomColumns(StartingAt("start 320 400 2 64"), 1);
  EXPECT_NE(west.end(), std::find(west.begin(), west.end(), 160));
  EXPECT_TRUE(SideRoomColumns(StartingAt("start 320 400 2 192"), 1).empty()) << "east turns the back to it";
}

}  // namespace
