// The rooms a walk gets into, and the shortest step that gets there, against
// two other ways of finding out: a brute force that asks MoveTest about every
// step from every standing point near the doors, and the game's own walk with
// a key held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "level_samples.h"
#include "platform/controls.h"
#include "platform/video.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/movement.h"
#include "world/room_crossings.h"

namespace {

std::unique_ptr<World> WorldOf(const std::string& text) {
  auto level = std::make_unique<Level>();
  LevelError error;
  EXPECT_TRUE(ReadLevel(text, "t.level", *level, error)) << error.Text();
  auto world = std::make_unique<World>(*level);
  CompleteWallLengths(*world);
  return world;
}

int Shortest(const World& world, int from, int into) {
  for (const RoomCrossing& c : FindRoomCrossings(world))
    if (c.From == from && c.Into == into) return c.ShortestStep;
  return -1;
}

bool InsideAndStays(const World& world, int room, int32_t x, int32_t y) {
  int16_t current = static_cast<int16_t>(room);
  if (!MoveTest(world, {x, y}, current, static_cast<int16_t>(room), true) || current != room) return false;
  const Room& r = world.Rooms[room];
  int32_t vx = r.X, vy = r.Y;
  for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i) {
    if (TargetSide(world.Walls[i], {x, y}, vx, vy) < 0) return false;
    vx += world.Walls[i].DX;
    vy += world.Walls[i].DY;
  }
  return true;
}

// The bounds of the portals of room from that lead into room into.
struct Span {
  int32_t X0 = INT32_MAX, Y0 = INT32_MAX, X1 = INT32_MIN, Y1 = INT32_MIN;
};

Span PortalsBetween(const World& world, int from, int into) {
  Span span;
  const Room& r = world.Rooms[from];
  int32_t x = r.X, y = r.Y;
  for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i) {
    const Wall& w = world.Walls[i];
    if (w.NextRoom == into)
      span = {std::min({span.X0, x, x + w.DX}), std::min({span.Y0, y, y + w.DY}), std::max({span.X1, x, x + w.DX}),
              std::max({span.Y1, y, y + w.DY})};
    x += w.DX;
    y += w.DY;
  }
  return span;
}

// Every standing point within reach of the portals into the other room,
// every step of every control up to upTo units: the shortest that MoveTest
// hands to the other room, 0 when none. Points on a grid of the given
// spacing.
int BruteShortest(const World& world, int from, int into, int upTo, int spacing) {
  TrigTables trig;
  BuildTrigTables(trig);
  const Span span = PortalsBetween(world, from, into);
  for (int length = 1; length <= upTo; ++length)
    for (int32_t y = span.Y0 - length; y <= span.Y1 + length; y += spacing)
      for (int32_t x = span.X0 - length; x <= span.X1 + length; x += spacing) {
        if (!InsideAndStays(world, from, x, y)) continue;
        for (const int step : {length, -length})
          for (int angle = 0; angle < 256; ++angle)
            for (const bool sidestep : {false, true}) {
              const int32_t sin = trig.SinTable[angle], cos = trig.CosTable[angle];
              const MoveTarget t = sidestep ? StepTarget(static_cast<int16_t>(x), static_cast<int16_t>(y),
                                                         static_cast<int16_t>(step), cos, -sin)
                                            : StepTarget(static_cast<int16_t>(x), static_cast<int16_t>(y),
                                                         static_cast<int16_t>(step), sin, cos);
              int16_t current = static_cast<int16_t>(from);
              if (MoveTest(world, t, current, static_cast<int16_t>(from), true) && current == into) return length;
            }
      }
  return 0;
}

std::string Source(const std::string& path) {
  std::ifstream file(std::string(ROOMWALK_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Truth {
  const char* Name;
  std::string Text;
  int From, Into;
  int ShortestStep;  // 0: no step gets through
};

void PrintTo(const Truth& t, std::ostream* os) { *os << t.Name << " " << t.From << "->" << t.Into; }

class CrossingTruthTest : public ::testing::TestWithParam<Truth> {};

TEST_P(CrossingTruthTest, TheShortestStepIsTheOneThatWorks) {
  const Truth& t = GetParam();
  const auto world = WorldOf(t.Text);
  EXPECT_EQ(Shortest(*world, t.From, t.Into), t.ShortestStep);
  if (t.ShortestStep > 0) {
    EXPECT_EQ(BruteShortest(*world, t.From, t.Into, t.ShortestStep, 1), t.ShortestStep);
  } else {
    EXPECT_EQ(BruteShortest(*world, t.From, t.Into, MaxStepLength, 5), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CrossingTruthTest,
                         ::testing::Values(Truth{"NarrowDoorIntoAWideningRoom", NarrowDoorIntoAWideningRoom, 1, 2, 35},
                                           Truth{"NarrowDoorIntoAWideningRoom", NarrowDoorIntoAWideningRoom, 2, 1, 0},
                                           Truth{"TwoDoorsOnOneLine", TwoDoorsOnOneLine, 1, 2, 1},
                                           Truth{"TwoDoorsOnOneLine", TwoDoorsOnOneLine, 1, 3, 1},
                                           Truth{"TwoDoorsOnOneLine", TwoDoorsOnOneLine, 3, 1, 1},
                                           Truth{"SlantedWallFirstBehindADoor", SlantedWallFirstBehindADoor, 1, 2, 21},
                                           Truth{"SlantedWallFirstBehindADoor", SlantedWallFirstBehindADoor, 2, 1, 0},
                                           Truth{"DoorAfterACollinearWall", DoorBesideAWall(false), 1, 2, 0},
                                           Truth{"DoorAfterACollinearWall", DoorBesideAWall(false), 2, 1, 17},
                                           Truth{"DoorBeforeACollinearWall", DoorBesideAWall(true), 1, 2, 18},
                                           // A solid wall of room 11 on the portal's line: only a
                                           // target 16 units beyond it is taken in.
                                           Truth{"BuiltInLevel", Source("levels/builtin.level"), 10, 11, 17},
                                           Truth{"BuiltInLevel", Source("levels/builtin.level"), 11, 10, 18},
                                           Truth{"BuiltInLevel", Source("levels/builtin.level"), 5, 6, 1}),
                         [](const auto& info) {
                           return std::string(info.param.Name) + "_" + std::to_string(info.param.From) + "_" +
                                  std::to_string(info.param.Into);
                         });

// Holding the walk key towards the narrow door: the steps grow while the
// viewer stands against the wall beside it until one lands in the room
// behind. A key that gives its top speed from the first pass never gets in.
TEST(CrossingTruthTest, AHeldKeyGetsThroughWhereOnlyALongStepDoes) {
  const auto world = WorldOf(NarrowDoorIntoAWideningRoom);
  TrigTables trig;
  BuildTrigTables(trig);
  for (const bool accelerate : {true, false}) {
    Viewer viewer;
    viewer.PlayerX = 150;
    viewer.PlayerY = 96;
    viewer.CurrentRoom = 1;
    viewer.Angle = 192;  // towards larger X
    viewer.HeadingSin = trig.SinTable[viewer.Angle];
    viewer.HeadingCos = trig.CosTable[viewer.Angle];
    ControlState controls;
    for (int16_t held = 1; held <= 60 && viewer.CurrentRoom == 1; ++held) {
      controls.MoveStep = accelerate ? held : static_cast<int16_t>(2 * WalkTopSpeed);
      MoveViewer(*world, viewer, controls);
    }
    EXPECT_EQ(viewer.CurrentRoom, accelerate ? 2 : 1) << "accelerating: " << accelerate;
  }
}

TEST(CrossingTruthTest, ReachFollowsTheCrossingsOneWay) {
  const auto world = WorldOf(NarrowDoorIntoAWideningRoom);
  const std::vector<RoomCrossing> crossings = FindRoomCrossings(*world);
  EXPECT_EQ(ReachedRooms(crossings, 2, 1), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(ReachedRooms(crossings, 2, 2), (std::vector<bool>{false, false, true}));
}

}  // namespace
