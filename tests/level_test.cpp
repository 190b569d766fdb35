#include <gtest/gtest.h>

#include <cmath>

#include "world/level.h"
#include "world/world.h"

namespace {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override { CompleteWallLengths(world); }

  World world = BuiltInLevel();
};

TEST_F(LevelTest, CompletesOnlyTheMissingLengths) {
  // A wall of 192 by 192 measures 271.53, which rounds to 272.
  for (int i : {2, 7, 24, 30}) EXPECT_EQ(world.Walls[i].Length, 272) << "wall " << i;
  EXPECT_EQ(world.Walls[9].Length, 192);
  EXPECT_EQ(world.Walls[32].Length, 768);
  EXPECT_EQ(world.Walls[37].Length, 384);
  ASSERT_EQ(world.WallCount, 41);
  for (int i = 0; i < world.WallCount; ++i) {
    const Wall& w = world.Walls[i];
    EXPECT_GT(w.Length, 0);
    EXPECT_EQ(w.Length, std::lround(std::hypot(w.DX, w.DY)));
  }
}

TEST_F(LevelTest, KeepsALengthThatIsAlreadySet) {
  world = BuiltInLevel();
  // The 7 survives only if a length that is not zero is left alone.
  world.Walls[3].Length = 7;
  CompleteWallLengths(world);
  EXPECT_EQ(world.Walls[3].Length, 7);
}

TEST_F(LevelTest, EveryRoomIsAClosedConvexCounterClockwisePolygon) {
  for (int r = 1; r <= world.RoomCount; ++r) {
    const Room& room = world.Rooms[r];
    int x = room.X, y = room.Y;
    for (int i = room.FirstWall; i <= room.LastWall; ++i) {
      const Wall& a = world.Walls[i];
      const Wall& b = world.Walls[i == room.LastWall ? room.FirstWall : i + 1];
      // The cross product of successive walls is positive for a left turn and zero for walls in
      // line, which are allowed.
      EXPECT_GE(a.DX * b.DY - a.DY * b.DX, 0) << "room " << r << " turns right after wall " << i;
      x += a.DX;
      y += a.DY;
    }
    EXPECT_EQ(x, room.X) << "room " << r;
    EXPECT_EQ(y, room.Y) << "room " << r;
  }
}

TEST_F(LevelTest, EveryPortalHasATwinWithTheSameVerticesReversed) {
  struct Edge {
    int Room, X0, Y0, X1, Y1, Next;
  };
  std::vector<Edge> edges;
  for (int r = 1; r <= world.RoomCount; ++r) {
    int x = world.Rooms[r].X, y = world.Rooms[r].Y;
    for (int i = world.Rooms[r].FirstWall; i <= world.Rooms[r].LastWall; ++i) {
      edges.push_back({r, x, y, x + world.Walls[i].DX, y + world.Walls[i].DY, world.Walls[i].NextRoom});
      x += world.Walls[i].DX;
      y += world.Walls[i].DY;
    }
  }
  int portals = 0;
  for (const Edge& e : edges) {
    if (e.Next == 0) continue;
    ++portals;
    int twins = 0;
    for (const Edge& f : edges)
      twins += f.Room == e.Next && f.Next == e.Room && f.X0 == e.X1 && f.Y0 == e.Y1 && f.X1 == e.X0 && f.Y1 == e.Y0;
    EXPECT_EQ(twins, 1) << "portal of room " << e.Room << " into " << e.Next;
  }
  EXPECT_EQ(portals, 28);
}

TEST_F(LevelTest, StartPointIsNinetySixFromEachWallOfRoomFive) {
  int x = world.Rooms[5].X, y = world.Rooms[5].Y;
  for (int i = 14; i <= 17; ++i) {
    const Wall& w = world.Walls[i];
    // Cross product over length gives the signed distance, positive on the room's side.
    const double side = (w.DX * (288.0 - y) - w.DY * (288.0 - x)) / w.Length;
    EXPECT_EQ(side, 96.0) << "wall " << i;
    x += w.DX;
    y += w.DY;
  }
}

}  // namespace
