// The level checker's warnings: levels that read but cannot be played as
// meant, each found by asking the movement what a walker would meet, and the
// commands that print them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level_samples.h"
#include "test_support.h"
#include "world/level_check.h"
#include "world/movement.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

std::string Source(const std::string& path) { return std::string(ROOMWALK_SOURCE_DIR) + "/" + path; }

// Both rooms list a solid wall on the portal's line before the portal.
const char* const WallsBeforeTheDoorOnBothSides =
    "roomwalk-level 1\nstart 150 150 1 192\n"
    "room 0 96 1 2\nwall 0 0 0 3\nwall 192 0 0 3\nwall 192 96 2 3\nwall 192 192 0 3\nwall 0 192 0 3\n"
    "room 0 96 1 2\nwall 192 96 0 4\nwall 192 0 0 4\nwall 384 0 0 4\nwall 384 192 0 4\nwall 192 192 1 4\n";

// Two rooms joined, a third on its own.
const char* const Unreached =
    "roomwalk-level 1\nstart 96 96 1 0\n"
    "room 0 96 1 2\nwall 0 0 0 3\nwall 192 0 2 3\nwall 192 192 0 3\nwall 0 192 0 3\n"
    "room 8 80 1 2\nwall 192 0 0 4\nwall 384 0 0 4\nwall 384 192 0 4\nwall 192 192 1 4\n"
    "room 0 96 1 2\nwall 600 0 0 3\nwall 800 0 0 3\nwall 700 150 0 3\n";

// Four triangles round one corner, 100 degrees each: the fourth comes round
// over the first.
const char* const Overlapping =
    "roomwalk-level 1\nstart 560 520 1 0\n"
    "room 0 96 1 2\nwall 500 500 0 3\nwall 700 500 0 3\nwall 465 697 2 3\n"
    "room 0 96 1 2\nwall 500 500 1 3\nwall 465 697 0 3\nwall 312 432 3 3\n"
    "room 0 96 1 2\nwall 500 500 2 3\nwall 312 432 0 3\nwall 600 327 4 3\n"
    "room 0 96 1 2\nwall 500 500 3 3\nwall 600 327 0 3\nwall 615 596 0 3\n";

struct CheckCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Lines;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.Name; }

class LevelWarningTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelWarningTest, GivesItsLines) {
  const CheckCase& c = GetParam();
  std::vector<std::string> lines;
  for (const LevelMessage& m : CheckLevel(c.Text, "w.level")) {
    EXPECT_TRUE(m.Warning) << m.Text;
    EXPECT_TRUE(m.HasPlace) << m.Text;
    lines.push_back(m.Text);
  }
  EXPECT_EQ(lines, c.Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelWarningTest,
    ::testing::Values(
        // From room 2 the walker gets through: room 1's wall does not count
        // while room 2's own walls let the step pass, and a longer step
        // clears its line.
        CheckCase{"DoorAfterACollinearWall",
                  DoorBesideAWall(false),
                  {"w.level:6: warning: the portal between rooms 1 and 2 cannot be walked through from room 1 (no step "
                   "of up to 64 units gets through): the solid wall of line 5 holds the viewer back",
                   "w.level:9: warning: room 2 cannot be reached by any walk from the start room 1"}},
        CheckCase{"DoorBeforeACollinearWall", DoorBesideAWall(true), {}},
        CheckCase{"DoorAfterACollinearWallOnBothSides",
                  WallsBeforeTheDoorOnBothSides,
                  {"w.level:6: warning: the portal between rooms 1 and 2 cannot be walked through from either side (no "
                   "step of up to 64 units gets through): from room 1 the solid wall of line 5 holds the viewer back, "
                   "from room 2 the solid wall of line 10 holds the viewer back",
                   "w.level:9: warning: room 2 cannot be reached by any walk from the start room 1"}},
        CheckCase{"RoomReachedByNoPortal",
                  Unreached,
                  {"w.level:13: warning: room 3 cannot be reached by any walk from the start room 1: no portal leads "
                   "into it"}},
        CheckCase{"OverlappingRooms",
                  Overlapping,
                  {"w.level:15: warning: rooms 1 and 4 overlap: both hold the ground around (565, 531)"}},
        // Only a step that lands where the room behind is 32 units wide gets
        // in; the way back is shut by room 2's first wall, on whose line
        // beyond the door every target lies.
        CheckCase{"NarrowDoorIntoAWideningRoom",
                  NarrowDoorIntoAWideningRoom,
                  {"w.level:4: warning: the portal between rooms 1 and 2: from room 1 only a step of 35 units or more "
                   "gets through",
                   "w.level:14: warning: the portal between rooms 2 and 1 cannot be walked through from room 2 (no "
                   "step of up to 64 units gets through): the solid wall of line 11 holds the viewer back"}},
        CheckCase{"TwoDoorsOnOneLine", TwoDoorsOnOneLine, {}},
        CheckCase{"SlantedWallFirstBehindADoor",
                  SlantedWallFirstBehindADoor,
                  {"w.level:15: warning: the portal between rooms 2 and 1 cannot be walked through from room 2 (no "
                   "step of up to 64 units gets through): the solid wall of line 11 holds the viewer back"}},
        CheckCase{"AFineLevel", TwoRooms, {}}, CheckCase{"TheLargestLevel", LargestLevelText(), {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelCheckTest, TheShippedLevelsGiveNoWarning) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(Source("levels"))) {
    const std::string text = ReadFile(entry.path().string());
    // The classic set's five pages; the keep set adds five more after them.
    const int pages = text.find("\ntextures keep\n") != std::string::npos ? 10 : 5;
    const std::vector<LevelMessage> messages = CheckLevel(text, entry.path().filename().string(), pages);
    EXPECT_TRUE(messages.empty()) << entry.path() << ": " << messages.front().Text;
    ++levels;
  }
  EXPECT_GE(levels, 5);
  EXPECT_TRUE(CheckLevel(ReadFile(Source("tests/levels/corridor-85.level")), "corridor-85.level").empty());
}

// An error ends the check: it is the one line, placed where its line points.
TEST(LevelCheckTest, AnErrorIsTheOnlyLine) {
  std::string text = Overlapping;
  text.replace(text.find("wall 615 596 0 3"), 16, "wall 615 596 0 9");
  const std::vector<LevelMessage> pages = CheckLevel(text, "w.level", 5);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages[0].Warning);
  EXPECT_EQ(pages[0].Text, "w.level:18: texture 9 is not in MYWALLS.DAT, which holds 5 pages");
  EXPECT_TRUE(pages[0].HasPlace);
  EXPECT_DOUBLE_EQ(pages[0].X, (615 + 500) / 2.0);  // the wall's middle, back to the room's first vertex
  EXPECT_DOUBLE_EQ(pages[0].Y, (596 + 500) / 2.0);
  EXPECT_TRUE(CheckLevel(text, "w.level").size() == 1 && CheckLevel(text, "w.level")[0].Warning)
      << "pages unknown: the texture is not checked";
  const std::vector<LevelMessage> bad = CheckLevel("roomwalk-level 1\nstart 1 1 1 0\n", "w.level");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].Text, "w.level:2: the level has no room line");
}

// The check walks a world of its own: a check keeps nothing from the one
// before, and one check between two others changes neither.
TEST(LevelCheckTest, ChecksKeepNothingFromOneAnother) {
  const std::vector<LevelMessage> first = CheckLevel(DoorBesideAWall(false), "w.level");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(CheckLevel(TwoRooms, "fine.level").empty());
  const std::vector<LevelMessage> again = CheckLevel(DoorBesideAWall(false), "w.level");
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].Text, first[i].Text);
}

TEST(LevelCheckTest, CheckLevelPrintsWarningsAndStrictFails) {
  const std::string dir = MakeDataDir(false);
  WriteFile(dir + "/door.level", DoorBesideAWall(false));
  const RunResult run = RunRoomwalk({"--check-level", "door.level"}, dir);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err,
            "door.level:6: warning: the portal between rooms 1 and 2 cannot be walked through from room 1 (no step of "
            "up to 64 units gets through): the solid wall of line 5 holds the viewer back\n"
            "door.level:9: warning: room 2 cannot be reached by any walk from the start room 1\n");
  EXPECT_EQ(run.Out.rfind("door.level: 2 rooms, 9 walls, 1 portal pair", 0), 0u) << run.Out;
  for (const std::vector<std::string>& strict : {std::vector<std::string>{"--check-level", "door.level", "--strict"},
                                                 std::vector<std::string>{"--check-level=door.level", "--strict"}}) {
    const RunResult failed = RunRoomwalk(strict, dir);
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_EQ(failed.Err, run.Err);
    EXPECT_EQ(failed.Out, "") << "no summary for a file that fails";
  }
  WriteFile(dir + "/fine.level", TwoRooms);
  EXPECT_EQ(RunRoomwalk({"--check-level", "fine.level", "--strict"}, dir).ExitCode, 0);
  EXPECT_EQ(RunRoomwalk({"--strict"}, dir).ExitCode, 2) << "--strict alone";
  EXPECT_EQ(RunRoomwalk({"--check-level", "fine.level", "other.level"}, dir).ExitCode, 2);
}

// The window and the headless run say the same and go on.
TEST(LevelCheckTest, ARunPrintsTheWarningsAndRunsOn) {
  const std::string dir = MakeDataDir(true);
  WriteFile(dir + "/lone.level", Unreached);
  const RunResult run = RunRoomwalk({"--headless", "--frames", "3", "--level", "lone.level"}, dir);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err,
            "lone.level:13: warning: room 3 cannot be reached by any walk from the start room 1: no portal leads into "
            "it\n");
  EXPECT_NE(run.Out.find("Frames drawn = 3"), std::string::npos) << run.Out;
}

}  // namespace
