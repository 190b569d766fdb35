// Floor and ceiling runs: their shade levels at the boundaries, the horizon
// row, the 320 of the floor where the ceiling uses 290, and single pixels.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

class SpansTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    renderer.WallDrawParams = WallDraw{};
    renderer.WallDrawParams.CeilingPage = pages_[2];
    renderer.WallDrawParams.FloorPage = pages_[3];
  }
  // Collects rows y1..y2 of a surface over columns 100 and 101 and draws
  // them; column 101 then shows every row.
  void DrawRows(Surface surface, int16_t y1, int16_t y2) {
    PrepareSpans(renderer);
    AddPendingRows(renderer, surface, y1, y2, 100);
    AddPendingRows(renderer, surface, y1, y2, 101);
    if (surface == Surface::Ceiling)
      FlushCeilingSpans(renderer, 101);
    else
      FlushFloorSpans(renderer, 101);
  }
};

TEST_F(SpansTest, FloorLevelsFollowDistanceRoundToEvenAndClampTo254) {
  NameLevels();
  const struct {
    int16_t Eye;
    int16_t Row;
    int Level;
  } cases[] = {
      {32, 120, 140},                   // 35 * 128 / 32
      {32, 86, 4},    {32, 85, 0},      // the horizon
      {32, 84, 254},                    // beyond the horizon: negative, drawn bright
      {256, 90, 2},                     // 2.5
      {256, 92, 4},                     // 3.5
      {1, 120, 254},                    // 4480, clamped
      {0, 120, 254},                    // no eye height
      {0, 85, 254},   {-32, 120, 254},  // eye below the floor: negative
  };
  for (const auto& k : cases) {
    FillWords(renderer.FloorSpanStart.data(), ClassicGeometry.SpanRows(), ClassicGeometry.NoSpan());
    renderer.WallDrawParams.FloorEyeHeight = k.Eye;
    DrawRows(Surface::Floor, 84, 155);
    EXPECT_EQ(k.Level, Pixel(101, k.Row)) << "eye " << k.Eye << " row " << k.Row;
  }
}

TEST_F(SpansTest, CeilingLevelsWrapTheirDistanceIn16Bits) {
  NameLevels();
  renderer.WallDrawParams.CeilEyeHeight = -64;
  DrawRows(Surface::Ceiling, 15, 86);
  EXPECT_EQ(130, Pixel(101, 20));  // 65 * 128 / 64
  EXPECT_EQ(0, Pixel(101, 85));
  EXPECT_EQ(254, Pixel(101, 86));
  // 370 rows above the horizon: -370 * 128 is 18176 in 16 bits.
  viewer.Pitch = -300;
  renderer.WallDrawParams.CeilEyeHeight = 100;
  DrawRows(Surface::Ceiling, 15, 30);
  EXPECT_EQ(182, Pixel(101, 15));
}

TEST_F(SpansTest, TheFloorAdvancesWith320WhereTheCeilingUses290) {
  // At Angle 0 only the cosine term counts; rows 32 from the horizon, eye
  // heights of 32 give steps of 256: one texel row per 256 / 320 or 256 / 290.
  renderer.WallDrawParams.FloorPage = pages_[1];  // 64 + texture row
  renderer.WallDrawParams.CeilingPage = pages_[1];
  renderer.WallDrawParams.FloorEyeHeight = 32;
  renderer.WallDrawParams.FloorCosTerm = 32 * 256.0f;
  renderer.WallDrawParams.CeilEyeHeight = -32;
  renderer.WallDrawParams.CeilCosTerm = -32 * 256.0f;
  viewer.PlayerY = 0;
  DrawRows(Surface::Floor, 100, 130);
  DrawRows(Surface::Ceiling, 40, 60);
  EXPECT_EQ(64 + (-320 & 63), Pixel(101, 117));
  EXPECT_EQ(64 + (290 & 63), Pixel(101, 53));
}

TEST_F(SpansTest, TheHorizonRowShowsTheTexelUnderTheViewer) {
  renderer.WallDrawParams.FloorPage = pages_[0];  // texture column
  renderer.WallDrawParams.CeilingPage = pages_[0];
  renderer.WallDrawParams.FloorEyeHeight = 32;
  renderer.WallDrawParams.CeilEyeHeight = -64;
  renderer.WallDrawParams.FloorCosTerm = renderer.WallDrawParams.FloorSinTerm = 1000.0f;
  renderer.WallDrawParams.CeilCosTerm = renderer.WallDrawParams.CeilSinTerm = 1000.0f;
  viewer.PlayerX = 100;
  PrepareSpans(renderer);
  for (int16_t col = 100; col <= 120; ++col) AddPendingRows(renderer, Surface::Floor, 85, 90, col);
  FlushFloorSpans(renderer, 120);
  for (int col = 101; col <= 120; ++col) EXPECT_EQ(100 & 63, Pixel(col, 85)) << col;
  viewer.Pitch = 10;  // the horizon moves up to row 75
  PrepareSpans(renderer);
  for (int16_t col = 100; col <= 120; ++col) AddPendingRows(renderer, Surface::Ceiling, 70, 75, col);
  FlushCeilingSpans(renderer, 120);
  for (int col = 101; col <= 120; ++col) EXPECT_EQ(-100 & 63, Pixel(col, 75)) << col;
}

TEST_F(SpansTest, ARunStartingInItsLastColumnDrawsOnePixel) {
  renderer.WallDrawParams.FloorEyeHeight = 32;
  PrepareSpans(renderer);
  renderer.FloorSpanStart[120] = 200;
  DrawFloorSpan(renderer, 120, 200);
  EXPECT_EQ(1, Pixel(199, 120));
  EXPECT_EQ(OtherFlatTexel, Pixel(200, 120));
  EXPECT_EQ(1, Pixel(201, 120));
  EXPECT_EQ(ClassicGeometry.NoSpan(), renderer.FloorSpanStart[120]);
}

// A run's set-up is kept per row; it must follow the view when the viewer
// moves or turns and the same row is drawn again.
TEST_F(SpansTest, RowsDrawnAgainFollowAChangedView) {
  renderer.WallDrawParams.FloorPage = pages_[0];
  renderer.WallDrawParams.FloorEyeHeight = 32;
  viewer.PlayerX = 0;
  PrepareSpans(renderer);
  renderer.FloorSpanStart[120] = 160;
  DrawFloorSpan(renderer, 120, 160);
  const uint8_t before = Pixel(160, 120);
  viewer.PlayerX = 64 * 3 + 7;
  PrepareSpans(renderer);
  renderer.FloorSpanStart[120] = 160;
  DrawFloorSpan(renderer, 120, 160);
  EXPECT_EQ(0, before);
  EXPECT_EQ(7, Pixel(160, 120));
  renderer.WallDrawParams.FloorSinTerm = 32 * 256.0f;  // turned a quarter
  PrepareSpans(renderer);
  renderer.FloorSpanStart[120] = 160;
  DrawFloorSpan(renderer, 120, 160);
  // A = rnd(8192 / -35) = -234: TexU = 256 * 199 + 320 * -234, column 34.
  EXPECT_EQ(34, Pixel(160, 120));
}

}  // namespace
