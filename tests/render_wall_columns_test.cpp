// The wall column rasterizer on hand-made walls: what each column looks like
// afterwards, how the clip buffers close and narrow, the texture anchoring of
// the steps, the shade levels, and the pending spans' bookkeeping.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

class WallColumnsTest : public RenderFixture {
 protected:
  // A wall at one depth over columns left..right: with these terms every
  // column shows texture column 5, one texel per row, at level 128.
  void FlatWall(int16_t left, int16_t right, int16_t ceilRow, int16_t upperRow, int16_t lowerRow, int16_t floorRow,
                bool portal, uint8_t flags = 0) {
    WallDraw& p = renderer.WallDrawParams;
    p = WallDraw{};
    p.ColLeft = left;
    p.ColRight = right;
    p.CeilRowLeft = p.CeilRowRight = ceilRow;
    p.UpperRowLeft = p.UpperRowRight = upperRow;
    p.LowerRowLeft = p.LowerRowRight = lowerRow;
    p.FloorRowLeft = p.FloorRowRight = floorRow;
    p.IsPortal = portal ? 1 : 0;
    p.PortalFlags = flags;
    p.CeilingPage = pages_[2];  // 200
    p.FloorPage = pages_[3];    // 210
    p.WallPage = pages_[1];     // 64 + texture row
    p.UNum0 = 290.0f * 5;
    p.UDen0 = 290.0f;
    p.DepthNum = 290.0f;
    p.CeilEyeHeight = -64;
    p.FloorEyeHeight = 32;
  }
  static uint8_t WallRow(int v) { return static_cast<uint8_t>(64 + (v & 63)); }
};

TEST_F(WallColumnsTest, ASolidWallDrawsCeilingWallAndFloorAndClosesItsColumns) {
  FlatWall(100, 110, 40, 120, 120, 120, false);
  DrawWallColumns(renderer);
  for (int c = 100; c <= 110; ++c) {
    EXPECT_EQ(121, renderer.TopClip[c]) << c;
    EXPECT_EQ(119, renderer.BottomClip[c]) << c;
    for (int y = 15; y < 40; ++y) EXPECT_EQ(FlatTexel, Pixel(c, y)) << c << "," << y;
    for (int y = 41; y <= 119; ++y) EXPECT_EQ(WallRow(y - 40), Pixel(c, y)) << c << "," << y;
    for (int y = 120; y < 155; ++y) EXPECT_EQ(OtherFlatTexel, Pixel(c, y)) << c << "," << y;
  }
  // The last row of each surface's range is restarted in every column, which
  // leaves it undrawn in the wall's first column.
  EXPECT_EQ(1, Pixel(100, 40));
  EXPECT_EQ(FlatTexel, Pixel(101, 40));
  EXPECT_EQ(1, Pixel(100, 155));
  EXPECT_EQ(OtherFlatTexel, Pixel(101, 155));
  EXPECT_EQ(15, renderer.TopClip[99]);
  EXPECT_EQ(15, renderer.TopClip[111]);
  EXPECT_EQ(1, Pixel(99, 60));
  EXPECT_EQ(1, Pixel(111, 60));
}

TEST_F(WallColumnsTest, APortalDrawsItsStepsAndLeavesTheOpeningBetweenThem) {
  FlatWall(100, 110, 30, 50, 110, 130, true);
  DrawWallColumns(renderer);
  for (int c = 100; c <= 110; ++c) {
    EXPECT_EQ(51, renderer.TopClip[c]);
    EXPECT_EQ(109, renderer.BottomClip[c]);
    for (int y = 31; y <= 50; ++y) EXPECT_EQ(WallRow(y - 30), Pixel(c, y)) << y;  // from the ceiling edge
    for (int y = 51; y <= 109; ++y) EXPECT_EQ(1, Pixel(c, y)) << y;
    for (int y = 110; y <= 129; ++y) EXPECT_EQ(WallRow(y - 110), Pixel(c, y)) << y;
    EXPECT_EQ(OtherFlatTexel, Pixel(c, 131));
  }
}

TEST_F(WallColumnsTest, APortalWithoutStepsOnlyNarrowsToItsCeilingAndFloor) {
  FlatWall(100, 110, 30, 30, 130, 130, true);
  DrawWallColumns(renderer);
  for (int c = 100; c <= 110; ++c) {
    EXPECT_EQ(31, renderer.TopClip[c]);
    EXPECT_EQ(129, renderer.BottomClip[c]);
    for (int y = 31; y <= 129; ++y) EXPECT_EQ(1, Pixel(c, y)) << y;
  }
}

TEST_F(WallColumnsTest, TheUpperStepIsAnchoredAtItsLowerEdgeOnlyWhenTheFlagsAreExactlyOne) {
  const struct {
    uint8_t Flags;
    int Anchor;
  } cases[] = {{0, 30}, {1, 50}, {3, 30}, {2, 30}};
  for (const auto& k : cases) {
    OpenWindow();
    FlatWall(100, 101, 30, 50, 110, 130, true, k.Flags);
    DrawWallColumns(renderer);
    for (int y = 31; y <= 50; ++y) EXPECT_EQ(WallRow(y - k.Anchor), Pixel(100, y)) << "flags " << int{k.Flags};
    // The lower step keeps its texture row 0 on its top row.
    EXPECT_EQ(WallRow(0), Pixel(100, 110));
    if (k.Flags == 1) {
      // Anchored below, the rows count down from 63 above the step's last row.
      EXPECT_EQ(WallRow(0), Pixel(100, 50));
      EXPECT_EQ(WallRow(63), Pixel(100, 49));
    }
  }
}

TEST_F(WallColumnsTest, AWallOneColumnWideDrawsNothing) {
  FlatWall(100, 100, 30, 120, 120, 120, false);
  DrawWallColumns(renderer);
  EXPECT_EQ(15, renderer.TopClip[100]);
  EXPECT_EQ(155, renderer.BottomClip[100]);
  for (int y = 0; y < ScreenHeight; ++y) EXPECT_EQ(1, Pixel(100, y));
}

TEST_F(WallColumnsTest, AnUpperStepOfOneRowIsNotDrawnButStillCloses) {
  renderer.TopClip[100] = renderer.TopClip[101] = 31;  // the step covers row 31 only
  FlatWall(100, 101, 30, 31, 110, 130, true);
  DrawWallColumns(renderer);
  for (int c = 100; c <= 101; ++c) {
    EXPECT_EQ(1, Pixel(c, 31)) << c;
    EXPECT_EQ(32, renderer.TopClip[c]) << c;
  }
}

TEST_F(WallColumnsTest, ACeilingRangeOfOneRowIsNotRecorded) {
  renderer.TopClip[100] = renderer.TopClip[101] = renderer.TopClip[102] = 20;
  // A portal without steps whose ceiling edge runs from row 20 to 21: 20.5,
  // rounded to 20, in the middle column.
  FlatWall(100, 102, 20, 20, 130, 130, true);
  renderer.WallDrawParams.CeilRowRight = renderer.WallDrawParams.UpperRowRight = 21;
  DrawWallColumns(renderer);
  EXPECT_EQ(20, renderer.TopClip[100]);
  EXPECT_EQ(21, renderer.TopClip[101]);
  EXPECT_EQ(1, Pixel(101, 20));
  EXPECT_EQ(-1, renderer.CeilingPending.Top);
}

TEST_F(WallColumnsTest, ASolidWallClosesAColumnWhereOnlyOneRowOfItShows) {
  renderer.TopClip[100] = renderer.TopClip[101] = 80;
  renderer.BottomClip[100] = renderer.BottomClip[101] = 82;
  FlatWall(100, 101, 70, 81, 81, 81, false);
  DrawWallColumns(renderer);
  for (int c = 100; c <= 101; ++c) {
    EXPECT_GE(renderer.TopClip[c], renderer.BottomClip[c]) << c;
    EXPECT_EQ(1, Pixel(c, 80));
  }
}

TEST_F(WallColumnsTest, AClosedColumnFlushesTheRunsThroughItselfAndDrawsNothingElse) {
  renderer.TopClip[105] = renderer.BottomClip[105] = 80;  // one open row counts as closed
  FlatWall(100, 110, 40, 120, 120, 120, false);
  DrawWallColumns(renderer);
  // The ceiling and floor runs of columns 100..104 end in column 105.
  EXPECT_EQ(FlatTexel, Pixel(105, 20));
  EXPECT_EQ(OtherFlatTexel, Pixel(105, 140));
  for (int y = 41; y <= 119; ++y) EXPECT_EQ(1, Pixel(105, y)) << y;
  EXPECT_EQ(80, renderer.TopClip[105]);
  EXPECT_EQ(80, renderer.BottomClip[105]);
  // Column 106 starts afresh: its range's last row is undrawn there.
  EXPECT_EQ(1, Pixel(106, 40));
  EXPECT_EQ(FlatTexel, Pixel(107, 40));
}

// Rows y1 + 1 .. y2 - 1 of a flat range are one run each from the first
// column to the last; rows y1 and y2 are drawn pixel by pixel, and row y2 is
// restarted before it is drawn in the first column.
TEST_F(WallColumnsTest, AFlatRangeDrawsInnerRowsAsWholeRunsAndItsEdgesPixelByPixel) {
  renderer.WallDrawParams = WallDraw{};
  renderer.WallDrawParams.CeilingPage = pages_[0];  // texel = texture column
  renderer.WallDrawParams.CeilEyeHeight = -64;
  renderer.WallDrawParams.CeilCosTerm = -64 * 256.0f;
  PrepareSpans(renderer);
  for (int col = 100; col <= 110; ++col) AddPendingRows(renderer, Surface::Ceiling, 20, 30, col);
  for (int r = 21; r <= 29; ++r) EXPECT_EQ(100, renderer.CeilingSpanStart[r]) << r;  // still collecting
  EXPECT_EQ(ClassicGeometry.NoSpan(), renderer.CeilingSpanStart[20]);
  EXPECT_EQ(ClassicGeometry.NoSpan(), renderer.CeilingSpanStart[30]);
  for (int col = 100; col <= 110; ++col) {
    EXPECT_NE(1, Pixel(col, 20)) << col;
    EXPECT_EQ(col == 100, Pixel(col, 30) == 1) << col;
    EXPECT_EQ(1, Pixel(col, 25)) << col;
  }
  FlushCeilingSpans(renderer, 110);
  EXPECT_EQ(-1, renderer.CeilingPending.Top);
  for (int r = 20; r <= 30; ++r) EXPECT_EQ(ClassicGeometry.NoSpan(), renderer.CeilingSpanStart[r]);
  for (int col = 100; col <= 110; ++col)
    for (int r = 21; r <= 29; ++r) EXPECT_NE(1, Pixel(col, r)) << col << "," << r;
}

TEST_F(WallColumnsTest, TheWallLevelFollowsDepthWrapsIn16BitsAndIsClampedToZero) {
  NameLevels();
  const struct {
    float Uden, DepthNum;
    int Level;
  } cases[] = {
      {290.0f, 290.0f, 128},    // depth 290: 128
      {201.0f, 256.0f, 100},    // 100.5 rounds to even
      {203.0f, 256.0f, 102},    // 101.5 rounds to even
      {290.0f, 146.0f, 254},    // 254.25
      {290.0f, 145.0f, 254},    // 256, clamped
      {256.0f, 1.0f, 0},        // 32768 is -32768 in 16 bits
      {512.78125f, 1.0f, 100},  // 65636 keeps its low 16 bits
      {290.0f, -290.0f, 0},     // negative
  };
  int16_t col = 20;
  for (const auto& k : cases) {
    FlatWall(col, static_cast<int16_t>(col + 1), 40, 120, 120, 120, false);
    renderer.WallDrawParams.UDen0 = k.Uden;
    renderer.WallDrawParams.DepthNum = k.DepthNum;
    renderer.WallDrawParams.UNum0 = 0;
    DrawWallColumns(renderer);
    EXPECT_EQ(k.Level, Pixel(col, 60)) << k.Uden << " / " << k.DepthNum;
    col = static_cast<int16_t>(col + 4);
  }
}

TEST_F(WallColumnsTest, TextureColumnsRepeatEvery64UnitsAndWrapBelowZero) {
  renderer.WallDrawParams = WallDraw{};
  FlatWall(20, 21, 40, 120, 120, 120, false);
  renderer.WallDrawParams.WallPage = pages_[0];  // texel = texture column
  const struct {
    float Unum;
    int U;
  } cases[] = {{290.0f * 5, 5}, {290.0f * 69, 5}, {290.0f * -1, 63}, {290.0f * 2.5f, 2}, {290.0f * 3.5f, 4}};
  for (const auto& k : cases) {
    OpenWindow();
    renderer.WallDrawParams.UNum0 = k.Unum;
    DrawWallColumns(renderer);
    EXPECT_EQ(k.U, Pixel(20, 60)) << k.Unum;
  }
}

// A ceiling edge whose right-end row went past 32767 and wrapped to -32768:
// the difference of the two rows wraps too, so the edge descends steeply
// from row 100 instead of climbing out of the view.
TEST_F(WallColumnsTest, AnEdgeWhoseRowWrappedStepsByThe16BitDifference) {
  FlatWall(100, 199, 100, 150, 150, 150, false);
  renderer.WallDrawParams.CeilRowRight = -32768;  // 100 - 32768 - 100 wraps to +32668
  DrawWallColumns(renderer);
  for (int y = 15; y < 100; ++y) EXPECT_EQ(FlatTexel, Pixel(101, y)) << y;
  // From column 101 on the edge lies below the view: the ceiling reaches
  // past the floor edge, and the column closes at its top (until the edge's
  // own row wraps again, in the last column).
  for (int c = 101; c <= 198; ++c) {
    EXPECT_EQ(FlatTexel, Pixel(c, 120)) << c;
    EXPECT_GT(renderer.TopClip[c], ClassicGeometry.ViewBottom) << c;
  }
}

// A wall parallel to the view ray through a column's centre has a texture
// denominator of exactly 0 there. The quotients are then infinite (NaN for
// 0 / 0) and convert to 0: texture column 0, no step down the texture, level
// 0 for the whole slice, and the wall goes on.
TEST_F(WallColumnsTest, AZeroTextureDenominatorDrawsTextureColumnZeroRowZeroAtLevelZero) {
  const float numerators[] = {290.0f * 5, 0.0f, -290.0f * 5};
  for (float unum : numerators) {
    SCOPED_TRACE(unum);
    const struct {
      int Page;
      bool Levels;
      uint8_t Expected;
    } looks[] = {{0, false, 0}, {1, false, WallRow(0)}, {1, true, 0}};
    for (const auto& look : looks) {
      OpenWindow();
      if (look.Levels)
        NameLevels();
      else
        PassColours();
      FlatWall(100, 102, 40, 120, 120, 120, false);
      renderer.WallDrawParams.WallPage = pages_[look.Page];
      renderer.WallDrawParams.UNum0 = unum;
      renderer.WallDrawParams.UDen0 = 0.0f;
      renderer.WallDrawParams.UDenStep = 0.0f;
      DrawWallColumns(renderer);
      for (int c = 100; c <= 102; ++c) {
        EXPECT_EQ(121, renderer.TopClip[c]) << c;
        for (int y = 41; y <= 119; ++y) ASSERT_EQ(look.Expected, Pixel(c, y)) << c << "," << y;
      }
    }
  }
}

}  // namespace
