// Walking on the built-in level: the side test, collision, portal crossing,
// and falling.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "world/level.h"
#include "world/movement.h"
#include "world/viewer.h"
#include "world/world.h"

namespace {

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override { CompleteWallLengths(world); }

  // The target's Side for a wall, found by walking its room from the origin.
  int32_t SideOfWall(int wall) {
    for (int room = 1; room <= world.RoomCount; ++room) {
      const Room& r = world.Rooms[room];
      int32_t x = r.X, y = r.Y;
      for (int i = r.FirstWall; i <= r.LastWall; ++i) {
        if (i == wall) return TargetSide(world.Walls[i], target, x, y);
        x += world.Walls[i].DX;
        y += world.Walls[i].DY;
      }
    }
    ADD_FAILURE() << "no room holds wall " << wall;
    return 0;
  }

  void Face(int16_t sin, int16_t cos) {
    viewer.HeadingSin = sin;
    viewer.HeadingCos = cos;
  }

  void StandAt(int16_t room, int16_t x, int16_t y) {
    viewer.CurrentRoom = room;
    viewer.PlayerX = x;
    viewer.PlayerY = y;
  }

  // The test's own steps: inside a level the target comes from the heading.
  bool Test(int16_t room) { return MoveTest(world, target, viewer.CurrentRoom, room, true); }
  void Step() { MoveViewer(world, viewer, controls); }

  World world = BuiltInLevel();
  Viewer viewer = StartViewer(BuiltInLevel());
  ControlState controls;
  MoveTarget target;
};

TEST_F(MovementTest, SideIsTheRoundedDistanceFromTheWallsLine) {
  const struct {
    int Wall;
    int32_t X, Y;
    int32_t Side;
  } cases[] = {
      {14, 288, 278, 86},  {15, 288, 278, 95}, {16, 288, 278, 106}, {17, 288, 278, 95},
      {3, 288, 16, 16},    {3, 288, 15, 15},   {15, 383, 288, 0},   {15, 385, 288, -1},
      {33, 1350, 300, -6}, {40, 1350, 300, 5}, {40, 1360, 300, 15}, {40, 1361, 300, 16},
      {2, 185, 20, 10},    {2, 191, 100, 70},  {30, 480, 390, 64},  {14, 288, 288, 96},
  };
  for (const auto& c : cases) {
    target = {c.X, c.Y};
    EXPECT_EQ(SideOfWall(c.Wall), c.Side) << "wall " << c.Wall << " at (" << c.X << ", " << c.Y << ")";
  }
}

TEST_F(MovementTest, TargetsAreAcceptedOrRefusedRoomByRoom) {
  const struct {
    const char* What;
    int16_t Room;
    int32_t X, Y;
    bool Accepted;
    int16_t RoomAfter;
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
    viewer.CurrentRoom = c.Room;
    target = {c.X, c.Y};
    EXPECT_EQ(Test(c.Room), c.Accepted) << c.What;
    EXPECT_EQ(viewer.CurrentRoom, c.RoomAfter) << c.What;
  }
}

TEST_F(MovementTest, AMoveCrossesAtMostOnePortal) {
  // From room 5 through room 2 into room 3: room 2 takes the target without
  // looking at its portal into room 3.
  viewer.CurrentRoom = 5;
  target = {450, 100};
  EXPECT_TRUE(Test(5));
  EXPECT_EQ(viewer.CurrentRoom, 2) << "the viewer now stands outside room 2";
}

TEST_F(MovementTest, TheRoomOriginIsUnsigned) {
  world.Rooms[2].Y = 0xFFF0;  // 65520, not -16
  viewer.CurrentRoom = 2;
  target = {288, 100};
  EXPECT_FALSE(Test(2));
}

TEST_F(MovementTest, OnlyTheLowBytesOfTheWallRangeCount) {
  viewer.CurrentRoom = 2;
  target = {288, 5};
  world.Rooms[2].FirstWall = 0x0103;  // walls 3..6 still
  EXPECT_FALSE(Test(2));
  world.Rooms[2].FirstWall = 6;
  world.Rooms[2].LastWall = 3;
  EXPECT_TRUE(Test(2)) << "a room whose first wall is after its last has none";
}

TEST_F(MovementTest, AStepGoesAgainstTheHeading) {
  const struct {
    const char* What;
    int16_t Sin, Cos, Step;
    int16_t X, Y;
    int16_t Room;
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
    world = BuiltInLevel();
    viewer = StartViewer(BuiltInLevel());
    controls = {};
    CompleteWallLengths(world);
    Face(c.Sin, c.Cos);
    controls.MoveStep = c.Step;
    Step();
    EXPECT_EQ(viewer.PlayerX, c.X) << c.What;
    EXPECT_EQ(viewer.PlayerY, c.Y) << c.What;
    EXPECT_EQ(viewer.CurrentRoom, c.Room) << c.What;
  }
}

TEST_F(MovementTest, ARefusedStepStopsTheButtonSpeedAndLeavesTheViewer) {
  StandAt(2, 288, 40);
  Face(0, 256);
  controls.ButtonSpeed = 7;
  controls.MoveStep = 30;
  Step();
  EXPECT_EQ(viewer.PlayerX, 288);
  EXPECT_EQ(viewer.PlayerY, 40);
  EXPECT_EQ(viewer.CurrentRoom, 2);
  EXPECT_EQ(controls.ButtonSpeed, 0);
}

TEST_F(MovementTest, AStepOfNothingIsStillTested) {
  Face(181, 181);
  controls.MoveStep = 1;
  StandAt(2, 288, 100);
  controls.ButtonSpeed = 7;
  Step();
  EXPECT_EQ(controls.ButtonSpeed, 7);
  StandAt(2, 288, 10);
  Step();
  EXPECT_EQ(controls.ButtonSpeed, 0) << "already within 16 units of wall 3";
  EXPECT_EQ(viewer.PlayerY, 10);
}

// The step's target wraps in 16 bits: a target past the edge of the
// coordinates lands on the far side, where a room waits for it.
TEST_F(MovementTest, TheTargetWrapsIn16Bits) {
  // Room 5 moved up to around Y = 32766, the wrapped target's row.
  world.Rooms[5].Y = static_cast<uint16_t>(world.Rooms[5].Y + 32766 - 288);
  StandAt(5, 288, -32760);
  Face(0, 256);
  controls.MoveStep = 10;
  Step();
  EXPECT_EQ(viewer.PlayerY, 32766);
  EXPECT_EQ(viewer.CurrentRoom, 5);
  // Room 5 made a long room from X = 0 back to X = -32862, around the
  // wrapped target's column (a room's origin is unsigned, its walls are not).
  const Wall walls[] = {{0, 192, 192, 0, 1},  {-32000, 0, 32000, 0, 1}, {-862, 0, 862, 0, 1},
                        {0, -192, 192, 0, 1}, {862, 0, 862, 0, 1},      {32000, 0, 32000, 0, 1}};
  for (int i = 0; i < 6; ++i) world.Walls[world.WallCount + i] = walls[i];
  world.Rooms[5].X = 0;
  world.Rooms[5].Y = 192;
  world.Rooms[5].FirstWall = static_cast<int16_t>(world.WallCount);
  world.Rooms[5].LastWall = static_cast<int16_t>(world.WallCount + 5);
  StandAt(5, 32760, 288);
  Face(-256, 0);
  Step();
  EXPECT_EQ(viewer.PlayerX, -32766);
  EXPECT_EQ(viewer.CurrentRoom, 5);
}

TEST_F(MovementTest, FallingFromRoom6IntoRoom9) {
  StandAt(6, 480, 370);
  viewer.PlayerZ = 5;
  Face(0, -256);
  controls.MoveStep = 20;
  Step();
  ASSERT_EQ(viewer.CurrentRoom, 9);
  ASSERT_EQ(viewer.PlayerY, 390);
  const struct { int16_t z, speed; } frames[] = {{4, 1}, {2, 2}, {-1, 3}, {-5, 4}, {-10, 5}, {-15, 0}, {-15, 0}};
  for (const auto& f : frames) {
    ApplyGravity(world, viewer);
    EXPECT_EQ(viewer.PlayerZ, f.z);
    EXPECT_EQ(viewer.FallSpeed, f.speed);
  }
}

TEST_F(MovementTest, AHigherFloorLiftsTheViewerAtOnce) {
  StandAt(world.Movers[0].Room, 150, 150);
  viewer.PlayerZ = -15;
  world.Rooms[world.Movers[0].Room].Floor = 96;
  ApplyGravity(world, viewer);
  EXPECT_EQ(viewer.PlayerZ, 96);
  EXPECT_EQ(viewer.FallSpeed, 0);
}

TEST_F(MovementTest, ARiderFollowsTheLiftEveryFrame) {
  StandAt(world.Movers[0].Room, 150, 150);
  viewer.PlayerZ = world.Rooms[world.Movers[0].Room].Floor;
  StartMovers(world);
  for (int pass = 1; pass <= 400; ++pass) {
    MoveMovers(world);
    ApplyGravity(world, viewer);
    ASSERT_EQ(viewer.PlayerZ, world.Rooms[world.Movers[0].Room].Floor) << "pass " << pass;
    ASSERT_EQ(viewer.FallSpeed, 0) << "pass " << pass;
  }
}

}  // namespace

namespace {

// A sidestep is a walk step along the heading turned a quarter to the left:
// the same target, the same test, the same stop, as the walk that a viewer
// turned by 64 would take.
class SidestepTest : public MovementTest {
 protected:
  void Sidestep() { SidestepViewer(world, viewer, controls); }
};

TEST_F(SidestepTest, GoesAsTheWalkOfTheViewTurnedAQuarterLeft) {
  const struct {
    const char* What;
    int16_t Sin, Cos, Step;
    int16_t X, Y;
    int16_t Room;
  } cases[] = {
      {"Angle 0, left to smaller X", 0, 256, 10, 278, 288, 5},
      {"Angle 0, right to larger X", 0, 256, -10, 298, 288, 5},
      {"Angle 64, left to larger Y", 256, 0, 10, 288, 298, 5},
      {"Angle 0, right across the portal into room 6", 0, 256, -97, 385, 288, 6},
      {"Angle 32, step -3: -2.12 truncates to -2 on each axis", 181, 181, -3, 290, 286, 5},
  };
  for (const auto& c : cases) {
    world = BuiltInLevel();
    CompleteWallLengths(world);
    viewer = StartViewer(BuiltInLevel());
    controls = {};
    Face(c.Sin, c.Cos);
    controls.StrafeStep = c.Step;
    Sidestep();
    EXPECT_EQ(viewer.PlayerX, c.X) << c.What;
    EXPECT_EQ(viewer.PlayerY, c.Y) << c.What;
    EXPECT_EQ(viewer.CurrentRoom, c.Room) << c.What;

    // The walk of the viewer turned a quarter to the left lands there too.
    Viewer turned = StartViewer(BuiltInLevel());
    turned.HeadingSin = c.Cos;
    turned.HeadingCos = static_cast<int16_t>(-c.Sin);
    ControlState walk;
    walk.MoveStep = c.Step;
    MoveViewer(world, turned, walk);
    EXPECT_EQ(turned.PlayerX, viewer.PlayerX) << c.What;
    EXPECT_EQ(turned.PlayerY, viewer.PlayerY) << c.What;
  }
}

TEST_F(SidestepTest, ARefusedSidestepStopsTheButtonSpeedAndLeavesTheViewer) {
  // Room 2's wall 3 is the line Y = 0. At Angle 192 forward goes to larger
  // X, and the left towards that wall.
  StandAt(2, 288, 40);
  Face(-256, 0);
  controls.ButtonSpeed = 7;
  controls.StrafeStep = 30;
  Sidestep();
  EXPECT_EQ(viewer.PlayerX, 288);
  EXPECT_EQ(viewer.PlayerY, 40);
  EXPECT_EQ(viewer.CurrentRoom, 2);
  EXPECT_EQ(controls.ButtonSpeed, 0);
  controls.ButtonSpeed = 7;
  controls.StrafeStep = 24;  // Y = 16 keeps the clearance
  Sidestep();
  EXPECT_EQ(viewer.PlayerY, 16);
  EXPECT_EQ(controls.ButtonSpeed, 7);
}

}  // namespace
