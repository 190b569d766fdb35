// The engine's renderer against the literal transcription of its loops:
// whole frames, clip buffers and room counts must agree byte for byte over a
// sweep of views, including views from outside every room.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render_fixture.h"
#include "render_reference.h"
#include "world/movement.h"

namespace {

class RenderLiteralTest : public ::testing::Test, public RenderScene {
 protected:
  void SetUp() override { ASSERT_TRUE(UseGeneratedData()); }

  void Place(const View& v) { PlaceViewer(v); }

  // Draws the view with both renderers over the same earlier picture; the
  // literal loops fall inside their frame, the engine's pass before it.
  void ExpectSameFrame(const View& v) {
    std::vector<uint8_t> before(FrameBuffer, FrameBuffer + FrameBufferSize);
    Place(v);
    FallThenRender();
    std::vector<uint8_t> engine(FrameBuffer, FrameBuffer + FrameBufferSize);
    std::memcpy(FrameBuffer, before.data(), FrameBufferSize);
    Place(v);
    literal_render::RenderFrame(lit_, world, viewer, assets, FrameBuffer);
    const literal_render::State& lit = lit_;
    SCOPED_TRACE(::testing::Message() << "view X " << v.X << " Y " << v.Y << " room " << v.Room << " angle "
                                      << int{v.Angle} << " pitch " << v.Pitch << " Z " << v.Z);
    ASSERT_EQ(renderer.RoomsDrawn, lit.RoomsDrawn);
    ASSERT_EQ(0, std::memcmp(renderer.TopClip.data(), lit.TopClip, sizeof lit.TopClip));
    ASSERT_EQ(0, std::memcmp(renderer.BottomClip.data(), lit.BottomClip, sizeof lit.BottomClip));
    ASSERT_EQ(0, std::memcmp(engine.data(), FrameBuffer, FrameBufferSize));
    ++compared_;
  }

  literal_render::State lit_;
  int compared_ = 0;
};

TEST_F(RenderLiteralTest, FramesEqualTheLiteralLoopsInsideEveryRoom) {
  // Centres and corners of rooms, turned round in uneven steps.
  const View places[] = {
      {288, 288, 5, 0, 0, 20, 0},   {200, 200, 5, 0, 0, 20, 0},   {380, 380, 5, 0, 0, 20, 0},
      {288, 96, 2, 0, 5, 20, 0},    {140, 50, 1, 0, 20, 20, 0},   {450, 150, 3, 0, 10, 20, 0},
      {96, 288, 4, 0, 12, 20, 0},   {480, 288, 6, 0, 5, 20, 0},   {50, 450, 7, 0, 10, 20, 0},
      {288, 480, 8, 0, 5, 20, 0},   {450, 420, 9, 0, -15, 20, 0}, {960, 288, 10, 0, 0, 20, 0},
      {1440, 192, 11, 0, 0, 20, 0}, {1360, 20, 11, 0, 0, 20, 0},  {600, 300, 10, 0, 0, 20, 0},
  };
  for (const View& place : places)
    for (int angle = 0; angle < 256; angle += 9) {
      View v = place;
      v.Angle = static_cast<uint8_t>(angle);
      ExpectSameFrame(v);
    }
  EXPECT_GT(compared_, 400);
}

TEST_F(RenderLiteralTest, FramesEqualTheLiteralLoopsAtEveryAngleOfTheStartView) {
  for (int angle = 0; angle < 256; ++angle) ExpectSameFrame({288, 288, 5, 0, 0, 20, static_cast<uint8_t>(angle)});
}

TEST_F(RenderLiteralTest, FramesEqualTheLiteralLoopsPitchedFallingAndWithTheLiftMoving) {
  const int16_t pitches[] = {-90, -40, -7, 13, 60, 120};
  for (int16_t pitch : pitches)
    for (int angle = 3; angle < 256; angle += 31) {
      ExpectSameFrame({288, 288, 5, pitch, 0, 20, static_cast<uint8_t>(angle)});
      ExpectSameFrame({288, 96, 2, pitch, 70, static_cast<int16_t>(-64 + angle / 2), static_cast<uint8_t>(angle)});
    }
  for (int16_t lift = -64; lift <= 96; lift += 7) ExpectSameFrame({250, 96, 2, 0, 5, lift, 128});
}

TEST_F(RenderLiteralTest, FramesEqualTheLiteralLoopsFromOutsideEveryRoom) {
  // Far outside the level the divisors get small and the rows wrap.
  const int16_t spots[][2] = {{-200, 288},     {288, -300},     {2000, 288}, {700, 900},
                              {-30000, 30000}, {32767, -32768}, {192, 192},  {576, 288}};
  for (const auto& spot : spots)
    for (int16_t room = 1; room <= world.RoomCount; room += 2)
      for (int angle = 0; angle < 256; angle += 16)
        ExpectSameFrame({spot[0], spot[1], room, 0, 0, 20, static_cast<uint8_t>(angle)});
}

// At extreme pitch the edge rows pass +-32768 and wrap, and so does the
// difference of a wall's two end rows from which the edge's step is made.
TEST_F(RenderLiteralTest, FramesEqualTheLiteralLoopsAtExtremePitch) {
  ExpectSameFrame({200, 200, 5, 30559, 0, 20, 48});
  ExpectSameFrame({200, 200, 5, -32768, 0, 20, 176});
  ExpectSameFrame({290, 20, 2, 31670, 5, 20, 224});
  ExpectSameFrame({480, 288, 6, -32768, 5, 20, 48});
}

TEST_F(RenderLiteralTest, FramesEqualTheLiteralLoopsOverPitchesPastTheWrap) {
  const View places[] = {{200, 200, 5, 0, 0, 20, 0}, {290, 20, 2, 0, 5, 20, 0}, {480, 288, 6, 0, 5, 20, 0}};
  for (const View& place : places)
    for (int pitch = -32768; pitch <= 32767; pitch += 1111)
      for (int angle = 0; angle < 256; angle += 16) {
        View v = place;
        v.Pitch = static_cast<int16_t>(pitch);
        v.Angle = static_cast<uint8_t>(angle);
        ExpectSameFrame(v);
      }
}

// Looking down room 10 from room 11 along its wall on Y = 192, one unit to
// the side: the wall's texture denominator is exactly 0 in column 160. The
// frame is drawn, that column's slice at level 0 from texel 0 of texture
// column 0.
TEST_F(RenderLiteralTest, AZeroTextureDenominatorInTheLevelGivesAFrame) {
  const View v{1400, 193, 11, 0, 0, 20, 64};
  ExpectSameFrame(v);
  const uint8_t expected =
      assets.ShadeTable[world.Walls[32].Texture == 0 ? 0 : assets.TexturePages[world.Walls[32].Texture - 1][0]];
  for (int y = 76; y <= 94; ++y) EXPECT_EQ(expected, Pixel(160, y)) << y;
}

}  // namespace
