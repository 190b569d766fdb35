// Wall projection in RenderRoom: the near-plane and window clips, walls seen
// from behind or edge-on, the rows of a portal's steps, and the texture terms.
// The viewer stands at (1000, 1000) looking along -Y, so the point
// (1000 + a, 1000 - b) lies a units to the right at depth b + 1.
#include <gtest/gtest.h>

#include <cmath>

#include "render/rounding.h"
#include "render_fixture.h"

namespace {

class RoomTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    viewer.PlayerX = 1000;
    viewer.PlayerY = 1000;
    viewer.PlayerZ = 0;
    renderer.ViewSin = 0.0f;
    renderer.ViewCos = 1.0f;
    // Room 1 holds the walls under test; room 2 lies behind its portals.
    world.Rooms[2] = {0, 0, 0, 96, 1, 2, 0, 1, 0};  // no walls of its own
  }

  // Room 1 as a chain of walls from (x, y) through the given vertices.
  void Chain(int16_t x, int16_t y, std::initializer_list<std::pair<int16_t, int16_t>> vertices, uint8_t nextRoom = 0) {
    world.Rooms[1] = {static_cast<uint16_t>(y),
                      static_cast<uint16_t>(x),
                      0,
                      96,
                      1,
                      2,
                      0,
                      0,
                      static_cast<int16_t>(vertices.size() - 1)};
    int i = 0;
    int16_t px = x, py = y;
    for (const auto& [vx, vy] : vertices) {
      world.Walls[i] = {static_cast<int16_t>(vx - px), static_cast<int16_t>(vy - py), 100, nextRoom, 3};
      px = vx;
      py = vy;
      ++i;
    }
  }

  // Marks WallDrawParams so that a wall that is not drawn leaves it alone.
  void Mark() {
    renderer.WallDrawParams = WallDraw{};
    renderer.WallDrawParams.ColLeft = renderer.WallDrawParams.ColRight = -99;
  }
};

TEST_F(RoomTest, AWallLyingInTheNearPlaneIsNotClipped) {
  Chain(950, 1000, {{1050, 1000}});
  Mark();
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(15, renderer.WallDrawParams.ColLeft);
  EXPECT_EQ(305, renderer.WallDrawParams.ColRight);
  // Depth exactly 1.0 at both ends: the eye's 32 units are 32 * 290 rows.
  EXPECT_EQ(32 * 290 + 85, renderer.WallDrawParams.FloorRowLeft);
  EXPECT_EQ(-64 * 290 + 85, renderer.WallDrawParams.CeilRowRight);
}

TEST_F(RoomTest, AWallBehindTheViewerIsSkippedAndTheChainGoesOn) {
  // Wall 0 lies wholly behind; wall 1 crosses the near plane at lateral 0.
  Chain(1300, 1200, {{999, 1200}, {1001, 800}});
  Mark();
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(160, renderer.WallDrawParams.ColLeft);
  EXPECT_EQ(161, renderer.WallDrawParams.ColRight);  // 1 / 201 * 290 + 160
}

TEST_F(RoomTest, WallsSeenFromBehindOrEdgeOnAreNotDrawn) {
  Chain(1050, 800, {{950, 800}});  // right to left
  Mark();
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(-99, renderer.WallDrawParams.ColLeft);
  Chain(1000, 800, {{1000, 700}});  // along the line of sight
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(-99, renderer.WallDrawParams.ColLeft);
  Chain(950, 800, {{1050, 800}});  // facing: drawn
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(88, renderer.WallDrawParams.ColLeft);  // 160 - 50 / 201 * 290
  EXPECT_EQ(232, renderer.WallDrawParams.ColRight);
}

TEST_F(RoomTest, WallsBesideTheWindowAreDroppedAndOnesTouchingItPass) {
  Chain(950, 800, {{1050, 800}});  // columns 87.86 .. 232.14
  Mark();
  RenderRoom(renderer, 1, 240, 305);
  EXPECT_EQ(-99, renderer.WallDrawParams.ColLeft);
  RenderRoom(renderer, 1, 15, 80);
  EXPECT_EQ(-99, renderer.WallDrawParams.ColLeft);
  // A window ending on the wall's real first column cannot be met exactly;
  // one column past it is a one-column wall.
  RenderRoom(renderer, 1, 15, 88);
  EXPECT_EQ(88, renderer.WallDrawParams.ColLeft);
  EXPECT_EQ(88, renderer.WallDrawParams.ColRight);
}

TEST_F(RoomTest, TheWindowClipInterpolatesTheRowsButNotTheTexture) {
  // From lateral -50 at depth 201 to lateral 50 at depth 101.
  Chain(950, 800, {{1050, 900}});
  RenderRoom(renderer, 1, 15, 305);
  const WallDraw whole = renderer.WallDrawParams;
  RenderRoom(renderer, 1, 100, 200);
  const WallDraw& cut = renderer.WallDrawParams;
  EXPECT_EQ(100, cut.ColLeft);
  EXPECT_EQ(200, cut.ColRight);
  // The true rows at column 100 are 133.74 (floor) and -12.48 (ceiling).
  EXPECT_EQ(134, cut.FloorRowLeft);
  EXPECT_EQ(-12, cut.CeilRowLeft);
  EXPECT_EQ(whole.FloorRowLeft, 131);  // 32 / 201 * 290 + 85 = 131.17
  EXPECT_EQ(whole.UNum0, cut.UNum0);
  EXPECT_EQ(whole.DepthNum, cut.DepthNum);
  EXPECT_EQ(whole.UDen0, cut.UDen0);
  EXPECT_EQ(whole.UNumStep, cut.UNumStep);
  EXPECT_EQ(whole.UDenStep, cut.UDenStep);
}

TEST_F(RoomTest, APortalIntoARoomOfTheSameHeightsHasNoSteps) {
  Chain(950, 800, {{1050, 800}}, 2);
  RenderRoom(renderer, 1, 15, 305);
  const WallDraw& p = renderer.WallDrawParams;
  EXPECT_EQ(1, p.IsPortal);
  EXPECT_EQ(p.CeilRowLeft, p.UpperRowLeft);
  EXPECT_EQ(p.CeilRowRight, p.UpperRowRight);
  EXPECT_EQ(p.FloorRowLeft, p.LowerRowLeft);
  EXPECT_EQ(p.FloorRowRight, p.LowerRowRight);
  EXPECT_EQ(2, renderer.RoomsDrawn);
}

TEST_F(RoomTest, APortalsStepsAreTheNeighboursFloorAndCeilingEdges) {
  Chain(950, 800, {{1050, 800}}, 2);
  world.Rooms[2].Floor = 16;   // 16 units below the eye
  world.Rooms[2].Height = 40;  // ceiling at 56, 24 above the eye
  world.Rooms[2].Flags = 1;
  RenderRoom(renderer, 1, 15, 305);
  const WallDraw& p = renderer.WallDrawParams;
  EXPECT_EQ(Rnd16(16.0 / 201 * 290 + 85), p.LowerRowLeft);  // 108.08
  EXPECT_EQ(108, p.LowerRowLeft);
  EXPECT_EQ(50, p.UpperRowLeft);  // -24 / 201 * 290 + 85 = 50.37
  EXPECT_EQ(131, p.FloorRowLeft);
  EXPECT_EQ(-7, p.CeilRowLeft);  // -64 / 201 * 290 + 85 = -7.34
  EXPECT_EQ(1, p.PortalFlags);
  // A neighbour that is lower and taller makes no step.
  world.Rooms[2].Floor = -10;
  world.Rooms[2].Height = 200;
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(p.CeilRowLeft, p.UpperRowLeft);
  EXPECT_EQ(p.FloorRowLeft, p.LowerRowLeft);
}

TEST_F(RoomTest, RowsMoveUpOneForEachUnitOfPitch) {
  Chain(950, 800, {{1050, 900}}, 2);
  world.Rooms[2].Floor = 16;
  RenderRoom(renderer, 1, 15, 305);
  const WallDraw level = renderer.WallDrawParams;
  viewer.Pitch = 7;
  RenderRoom(renderer, 1, 15, 305);
  EXPECT_EQ(level.CeilRowLeft - 7, renderer.WallDrawParams.CeilRowLeft);
  EXPECT_EQ(level.FloorRowRight - 7, renderer.WallDrawParams.FloorRowRight);
  EXPECT_EQ(level.LowerRowLeft - 7, renderer.WallDrawParams.LowerRowLeft);
}

TEST_F(RoomTest, TheTextureStartsAtTheWallsStartVertex) {
  // A wall 200 long from lateral -100 to 100 at depth 101: column 160 looks
  // at its middle, 100 units from the start.
  Chain(900, 900, {{1100, 900}});
  world.Walls[0].Length = 200;
  RenderRoom(renderer, 1, 15, 305);
  const WallDraw& p = renderer.WallDrawParams;
  EXPECT_FLOAT_EQ(100.0f, p.UNum0 / p.UDen0);
  EXPECT_FLOAT_EQ(101.0f, 290.0f * p.DepthNum / p.UDen0);
}

}  // namespace
