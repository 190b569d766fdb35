// Walking on the built-in level: the side test, collision, portal crossing,
// and falling.
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "platform/controls.h"
#include "shell/main_loop.h"
#include "world/level.h"
#include "world/movement.h"

namespace {

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePlatform(&platform_);
    ResetEngine();
    CompleteWallLengths();
  }
  void TearDown() override { UsePlatform(nullptr); }

  // The target's Side for a wall, found by walking its room from the origin.
  static int32_t SideOfWall(int wall) {
    for (int room = 1; room <= RoomCount; ++room) {
      const Room& r = Rooms[room];
      int32_t x = r.X, y = r.Y;
      for (int i = r.FirstWall; i <= r.LastWall; ++i) {
        if (i == wall) return TargetSide(Walls[i], x, y);
        x += Walls[i].DX;
        y += Walls[i].DY;
      }
    }
    ADD_FAILURE() << "no room holds wall " << wall;
    return 0;
  }

  static void Face(int16_t sin, int16_t cos) {
    HeadingSin = sin;
    HeadingCos = cos;
  }

  static void StandAt(int16_t room, int16_t x, int16_t y) {
    CurrentRoom = room;
    PlayerX = x;
    PlayerY = y;
  }

  FakePlatform platform_;
};

TEST_F(MovementTest, SideIsTheRoundedDistanceFromTheWallsLine) {
  const struct {
    int wall;
    int32_t x, y;
    int32_t side;
  } cases[] = {
      {14, 288, 278, 86},   {15, 288, 278, 95},   {16, 288, 278, 106},  {17, 288, 278, 95},
      {3, 288, 16, 16},     {3, 288, 15, 15},     {15, 383, 288, 0},    {15, 385, 288, -1},
      {33, 1350, 300, -6},  {40, 1350, 300, 5},   {40, 1360, 300, 15},  {40, 1361, 300, 16},
      {2, 185, 20, 10},     {2, 191, 100, 70},    {30, 480, 390, 64},   {14, 288, 288, 96},
  };
  for (const auto& c : cases) {
    TargetX = c.x;
    TargetY = c.y;
    EXPECT_EQ(SideOfWall(c.wall), c.side) << "wall " << c.wall << " at (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(MovementTest, TargetsAreAcceptedOrRefusedRoomByRoom) {
  const struct {
    const char* what;
    int16_t room;
    int32_t x, y;
    bool accepted;
    int16_t roomAfter;
  } cases[] = {
      {"a step inside room 5", 5, 288, 278, true, 5},
      {"16 units from a solid wall", 2, 288, 16, true, 2},
      {"15 units from a solid wall", 2, 288, 15, false, 2},
      {"beyond a solid wall", 2, 288, -40, false, 2},
      {"near a portal, not beyond", 5, 383, 288, true, 5},
      {"just beyond a portal", 5, 385, 288, true, 6},
      {"far beyond room 6, which has no solid wall", 5, 700, 288, true, 6},
      {"beyond room 10's portal but near room 11's solid wall", 10, 1350, 300, true, 10},
      {"15 units from room 11's solid wall", 10, 1360, 300, true, 10},
      {"16 units from room 11's solid wall", 10, 1361, 300, true, 11},
      {"the lift refuses, room 2 has no wall left", 2, 185, 20, true, 2},
      {"the lift accepts", 2, 191, 100, true, 1},
      {"room 2 refuses, then the lift's own diagonal", 1, 200, 5, false, 1},
      {"a neighbour's portals are not crossed", 5, 288, 100, true, 2},
  };
  for (const auto& c : cases) {
    CurrentRoom = c.room;
    TargetX = c.x;
    TargetY = c.y;
    EXPECT_EQ(MoveTest(c.room, true), c.accepted) << c.what;
    EXPECT_EQ(CurrentRoom, c.roomAfter) << c.what;
  }
}

TEST_F(MovementTest, AMoveCrossesAtMostOnePortal) {
  // From room 5 through room 2 into room 3: room 2 takes the target without
  // looking at its portal into room 3.
  CurrentRoom = 5;
  TargetX = 450;
  TargetY = 100;
  EXPECT_TRUE(MoveTest(5, true));
  EXPECT_EQ(CurrentRoom, 2) << "the viewer now stands outside room 2";
}

TEST_F(MovementTest, TheRoomOriginIsUnsigned) {
  Rooms[2].Y = 0xFFF0;  // 65520, not -16
  CurrentRoom = 2;
  TargetX = 288;
  TargetY = 100;
  EXPECT_FALSE(MoveTest(2, true));
}

TEST_F(MovementTest, OnlyTheLowBytesOfTheWallRangeCount) {
  CurrentRoom = 2;
  TargetX = 288;
  TargetY = 5;
  Rooms[2].FirstWall = 0x0103;  // walls 3..6 still
  EXPECT_FALSE(MoveTest(2, true));
  Rooms[2].FirstWall = 6;
  Rooms[2].LastWall = 3;
  EXPECT_TRUE(MoveTest(2, true)) << "a room whose first wall is after its last has none";
}

TEST_F(MovementTest, AStepGoesAgainstTheHeading) {
  const struct {
    const char* what;
    int16_t sin, cos, step;
    int16_t x, y;
    int16_t room;
  } cases[] = {
      {"Angle 0, forward to smaller Y", 0, 256, 10, 288, 278, 5},
      {"Angle 64, forward to smaller X", 256, 0, 10, 278, 288, 5},
      {"Angle 128, backward", 0, -256, -10, 288, 278, 5},
      {"200 forward: products are not cut to 16 bits", 0, 256, 200, 288, 88, 2},
      {"a long hold passes room 6 in one step", -256, 0, 412, 700, 288, 6},
      {"Angle 32, step 1: both quotients are 0", 181, 181, 1, 288, 288, 5},
      {"Angle 32, step -3: -2.12 truncates to -2", 181, 181, -3, 290, 290, 5},
  };
  for (const auto& c : cases) {
    ResetEngine();
    CompleteWallLengths();
    Face(c.sin, c.cos);
    MoveStep = c.step;
    MoveViewer();
    EXPECT_EQ(PlayerX, c.x) << c.what;
    EXPECT_EQ(PlayerY, c.y) << c.what;
    EXPECT_EQ(CurrentRoom, c.room) << c.what;
  }
}

TEST_F(MovementTest, ARefusedStepStopsTheButtonSpeedAndLeavesTheViewer) {
  StandAt(2, 288, 40);
  Face(0, 256);
  ButtonSpeed = 7;
  MoveStep = 30;
  MoveViewer();
  EXPECT_EQ(PlayerX, 288);
  EXPECT_EQ(PlayerY, 40);
  EXPECT_EQ(CurrentRoom, 2);
  EXPECT_EQ(ButtonSpeed, 0);
}

TEST_F(MovementTest, AStepOfNothingIsStillTested) {
  Face(181, 181);
  MoveStep = 1;
  StandAt(2, 288, 100);
  ButtonSpeed = 7;
  MoveViewer();
  EXPECT_EQ(ButtonSpeed, 7);
  StandAt(2, 288, 10);
  MoveViewer();
  EXPECT_EQ(ButtonSpeed, 0) << "already within 16 units of wall 3";
  EXPECT_EQ(PlayerY, 10);
}

TEST_F(MovementTest, TheTargetWrapsIn16Bits) {
  StandAt(5, 288, -32760);
  Face(0, 256);
  MoveStep = 10;
  MoveViewer();
  EXPECT_EQ(TargetY, 32766);
  StandAt(5, 32760, 288);
  Face(-256, 0);
  MoveViewer();
  EXPECT_EQ(TargetX, -32766);
}

TEST_F(MovementTest, FallingFromRoom6IntoRoom9) {
  StandAt(6, 480, 370);
  PlayerZ = 5;
  Face(0, -256);
  MoveStep = 20;
  MoveViewer();
  ASSERT_EQ(CurrentRoom, 9);
  ASSERT_EQ(PlayerY, 390);
  const struct {
    int16_t z, speed;
  } frames[] = {{4, 1}, {2, 2}, {-1, 3}, {-5, 4}, {-10, 5}, {-15, 0}, {-15, 0}};
  for (const auto& f : frames) {
    ApplyGravity();
    EXPECT_EQ(PlayerZ, f.z);
    EXPECT_EQ(FallSpeed, f.speed);
  }
}

TEST_F(MovementTest, AHigherFloorLiftsTheViewerAtOnce) {
  StandAt(Lifts[0].Room, 150, 150);
  PlayerZ = -15;
  Rooms[Lifts[0].Room].Floor = 96;
  ApplyGravity();
  EXPECT_EQ(PlayerZ, 96);
  EXPECT_EQ(FallSpeed, 0);
}

TEST_F(MovementTest, ARiderFollowsTheLiftEveryFrame) {
  StandAt(Lifts[0].Room, 150, 150);
  PlayerZ = Rooms[Lifts[0].Room].Floor;
  StartLifts();
  for (int pass = 1; pass <= 400; ++pass) {
    MoveLift();
    ApplyGravity();
    ASSERT_EQ(PlayerZ, Rooms[Lifts[0].Room].Floor) << "pass " << pass;
    ASSERT_EQ(FallSpeed, 0) << "pass " << pass;
  }
}

}  // namespace
