// The frame set-up: the view's sine and cosine, the clip-buffer reset and the
// never-reset columns, the room count, the falling step before drawing, and
// the traversal's end in any position.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "render_fixture.h"
#include "world/movement.h"

namespace {

class RenderFrameTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    CompleteWallLengths(world);
  }
};

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// In extended precision pi/2, pi and 3pi/2 are a little off, so the cosine
// at a quarter turn is about -2.5e-20 (in double it would be +6.1e-17).
TEST_F(RenderFrameTest, ViewSineAndCosineAreTakenInExtendedPrecision) {
  struct Case {
    uint8_t Angle;
    uint32_t SinBits, CosBits;
  } const cases[] = {
      {0, 0x00000000, 0x3f800000},
      {64, 0x3f800000, 0x9eece676},
      {128, 0x9f6ce676, 0xbf800000},
      {192, 0xbf800000, 0x2058d66c},
  };
  for (const Case& c : cases) {
    viewer.Angle = c.Angle;
    FallThenRender();
    EXPECT_EQ(c.SinBits, Bits(renderer.ViewSin)) << "angle " << int{c.Angle};
    EXPECT_EQ(c.CosBits, Bits(renderer.ViewCos)) << "angle " << int{c.Angle};
  }
}

TEST_F(RenderFrameTest, ColumnsUpTo304AreReopenedAndTheRestStayClosed) {
  FillWords(renderer.TopClip.data(), 320, 99);
  FillWords(renderer.BottomClip.data(), 320, 98);
  // Look at a wall from so close behind it that nothing is drawn.
  viewer.PlayerX = 5000;
  viewer.PlayerY = 5000;
  FallThenRender();
  for (int c = 0; c < 305; ++c) {
    EXPECT_EQ(15, renderer.TopClip[c]) << c;
    EXPECT_EQ(155, renderer.BottomClip[c]) << c;
  }
  for (int c = 305; c < 320; ++c) {
    EXPECT_EQ(99, renderer.TopClip[c]) << c;
    EXPECT_EQ(98, renderer.BottomClip[c]) << c;
  }
}

TEST_F(RenderFrameTest, CountsRoomsAndResetsTheOtherCounter) {
  renderer.CounterC = 7;
  renderer.RoomsDrawn = 100;
  FallThenRender();
  // From the middle of room 5 towards room 2, and past it rooms 1 and 3.
  EXPECT_EQ(4, renderer.RoomsDrawn);
  EXPECT_EQ(0, renderer.CounterC);
}

TEST_F(RenderFrameTest, Column305NeverShowsAWallAndColumns0To14AreNotDrawn) {
  for (int i = 0; i < world.WallCount; ++i) world.Walls[i].Texture = 3;  // walls show 200
  for (int r = 1; r <= world.RoomCount; ++r) {
    world.Rooms[r].CeilingTexture = 1;  // 0..63
    world.Rooms[r].FloorTexture = 2;    // 64..127
  }
  std::memset(FrameBuffer, 250, sizeof FrameBuffer);
  int wallPixelsIn304 = 0, runEndsIn305 = 0;
  for (int angle = 0; angle < 256; angle += 4) {
    viewer.Angle = static_cast<uint8_t>(angle);
    FallThenRender();
    for (int y = 0; y < ScreenHeight; ++y) {
      ASSERT_NE(FlatTexel, Pixel(305, y)) << "angle " << angle << " row " << y;
      if (Pixel(304, y) == FlatTexel) ++wallPixelsIn304;
      if (Pixel(305, y) < 128) ++runEndsIn305;
      for (int x = 0; x < 15; ++x) ASSERT_EQ(250, Pixel(x, y));
    }
  }
  EXPECT_EQ(0, renderer.TopClip[305]);
  EXPECT_EQ(0, renderer.BottomClip[305]);
  EXPECT_GT(wallPixelsIn304, 1000);
  EXPECT_GT(runEndsIn305, 100);
}

TEST_F(RenderFrameTest, TheFrameIsDrawnFromTheHeightOfThisFramesFall) {
  auto frameFrom = [this](int16_t z, int16_t fallSpeed) {
    std::memset(FrameBuffer, 1, sizeof FrameBuffer);
    viewer.PlayerZ = z;
    viewer.FallSpeed = fallSpeed;
    FallThenRender();
    return std::vector<uint8_t>(FrameBuffer, FrameBuffer + FrameBufferSize);
  };
  // A fall speed of -1 grows to 0 this frame: the eye stays where it is.
  const std::vector<uint8_t> at60 = frameFrom(60, -1);
  const std::vector<uint8_t> at61 = frameFrom(61, -1);
  const std::vector<uint8_t> fallingFrom61 = frameFrom(61, 0);
  EXPECT_EQ(60, viewer.PlayerZ);
  EXPECT_NE(at60, at61);
  EXPECT_EQ(at60, fallingFrom61);
}

// Every write stays in columns 15..305 and rows 15..155 and the traversal
// ends, wherever the viewer stands, inside a room or not.
TEST_F(RenderFrameTest, FromAnywhereTheTraversalEndsAndDrawsOnlyInsideTheWindow) {
  const int16_t spots[][2] = {{288, 288}, {-500, -500}, {3000, 288}, {700, 800},      {192, 192},
                              {576, 384}, {1344, 200},  {0, 0},      {-32768, 32767}, {32767, -32768}};
  std::memset(FrameBuffer, 251, sizeof FrameBuffer);
  for (const auto& spot : spots)
    for (int16_t room = 1; room <= world.RoomCount; ++room)
      for (int angle = 0; angle < 256; angle += 8)
        for (int16_t pitch : {int16_t{0}, int16_t{-200}, int16_t{300}}) {
          ResetWorld();
          CompleteWallLengths(world);
          viewer.PlayerX = spot[0];
          viewer.PlayerY = spot[1];
          viewer.CurrentRoom = room;
          viewer.Angle = static_cast<uint8_t>(angle);
          viewer.Pitch = pitch;
          FallThenRender();
          ASSERT_GE(renderer.RoomsDrawn, 1);
          ASSERT_LE(renderer.RoomsDrawn, MaxRoomDepth * 4);
        }
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (x < 15 || x > 305 || y < 15 || y > 155) {
        ASSERT_EQ(251, Pixel(x, y)) << x << "," << y;
      }
}

// A room whose portal leads back into itself would recurse for ever.
TEST_F(RenderFrameTest, ARoomSeenThroughItselfIsEnteredAsDeepAsTheSafeguard) {
  // Room 1 becomes a square around the viewer whose far wall is a portal
  // into room 1.
  world.Rooms[1] = {0, 0, 0, 96, 1, 2, 0, 0, 3};
  world.Walls[0] = {100, 0, 100, 1, 3};  // (0,0)->(100,0): in front at Angle 0
  world.Walls[1] = {0, 100, 100, 0, 3};
  world.Walls[2] = {-100, 0, 100, 0, 3};
  world.Walls[3] = {0, -100, 100, 0, 3};
  viewer.CurrentRoom = 1;
  viewer.PlayerX = 50;
  viewer.PlayerY = 50;
  FallThenRender();
  EXPECT_EQ(MaxRoomDepth, renderer.RoomsDrawn);
}

}  // namespace
