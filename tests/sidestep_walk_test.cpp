// The kept walk with the new controls, run by the program itself: sidesteps
// on their keys and on Alt with the turn keys, Shift running, with and
// without acceleration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// The status lines' fields Room, X, Y and A, pass by pass.
struct Place {
  int Room, X, Y, A;
};

int Field(const std::string& line, const std::string& name) {
  const size_t at = line.find(name + ":");
  return at == std::string::npos ? -99999 : std::atoi(line.c_str() + at + name.size() + 1);
}

std::vector<Place> Walked(const std::vector<std::string>& extra) {
  const std::string dir = MakeDataDir(true);
  std::vector<std::string> args = {"--headless",
                                   "--frames",
                                   "130",
                                   "--status",
                                   "status.txt",
                                   "--script",
                                   std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/sidesteps.walk"};
  args.insert(args.end(), extra.begin(), extra.end());
  const RunResult run = RunRoomwalk(args, dir);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  std::vector<Place> places{{}};  // passes count from 1
  std::istringstream lines(ReadFile(dir + "/status.txt"));
  for (std::string line; std::getline(lines, line);)
    places.push_back({Field(line, "Room"), Field(line, "X"), Field(line, "Y"), Field(line, "A")});
  EXPECT_EQ(places.size(), 131u);
  return places;
}

struct Expected {
  int Pass;
  Place At;
};

void ExpectPlaces(const std::vector<Place>& walked, const std::vector<Expected>& expected, const char* what) {
  for (const Expected& e : expected) {
    ASSERT_LT(static_cast<size_t>(e.Pass), walked.size());
    const Place& p = walked[e.Pass];
    EXPECT_TRUE(p.Room == e.At.Room && p.X == e.At.X && p.Y == e.At.Y && p.A == e.At.A)
        << what << ", pass " << e.Pass << ": Room " << p.Room << " X " << p.X << " Y " << p.Y << " A " << p.A;
  }
}

// A key's effect shows in the pass after the one that read it. Facing
// Angle 0, the left is smaller X.
TEST(SidestepWalkTest, AcceleratingKeysSidestepRunAndTurnByTheirCounts) {
  ExpectPlaces(Walked({}),
               {
                   {3, {5, 287, 288, 0}},  // the comma: 1, 2, 3 to the left
                   {4, {5, 285, 288, 0}},
                   {5, {5, 282, 288, 0}},
                   {22, {5, 231, 288, 0}},  // the full stop: 6 to the right
                   {23, {5, 245, 288, 0}},  // then with Shift 14, 16, 18: twice the count
                   {24, {5, 261, 288, 0}},
                   {25, {5, 279, 288, 0}},
                   {30, {6, 399, 288, 0}},  // across the portal into room 6, sideways
                   {61, {3, 398, 52, 0}},   // Alt with Left: 1, 2, 3 to the left, no turn
                   {62, {3, 396, 52, 0}},
                   {63, {3, 393, 52, 0}},
                   {70, {2, 344, 52, 0}},
               },
               "accelerating");
}

TEST(SidestepWalkTest, KeysWithoutAccelerationGoAtTheirTopSpeedAtOnce) {
  ExpectPlaces(Walked({"--no-acceleration"}),
               {
                   {3, {5, 272, 288, 0}},  // 16 a pass from the first
                   {4, {5, 256, 288, 0}},
                   {15, {4, 96, 288, 0}},   // sideways into room 4, up to its west wall
                   {17, {4, 112, 288, 0}},  // the full stop
                   {23, {5, 224, 288, 0}},  // with Shift 32 a pass, back into room 5
                   {24, {5, 256, 288, 0}},
                   {61, {3, 432, 96, 0}},  // Alt with Left
                   {62, {3, 416, 96, 0}},
               },
               "without acceleration");
}

// The turns of the walk: Left alone turns by its count, doubled by Shift,
// and no turn at all under Alt.
TEST(SidestepWalkTest, OnlyTheTurnKeysWithoutAltTurn) {
  const std::vector<Place> walked = Walked({});
  for (int pass = 2; pass <= 72; ++pass) EXPECT_EQ(walked[pass].A, 0) << "pass " << pass;
  EXPECT_NE(walked[84].A, 0) << "Left alone turned";
  for (int pass = 86; pass <= 130; ++pass) EXPECT_EQ(walked[pass].A, walked[86].A) << "pass " << pass;
}

}  // namespace
