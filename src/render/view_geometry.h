// Where the view lies on the screen and how it projects: the view window,
// the centre column, the horizon, the focal scale, and the rows of the text
// under the view. The renderer's buffers are sized from it.
#pragma once
#include <cstdint>

struct ViewGeometry {
  int16_t ViewLeft;    // left column of the traversal window
  int16_t ViewRight;   // its right column (inclusive)
  int16_t ViewTop;     // first row of the view window: the initial TopClip and every row's upper clamp
  int16_t ViewBottom;  // its last row (inclusive): the initial BottomClip and every row's lower clamp
  int16_t CentreX;     // projection centre column
  int16_t HorizonRow;  // the horizon's row at Pitch 0
  int16_t FocalScale;  // screen offset = FocalScale * lateral / depth
  int16_t FloorScale;  // the floor spans' factor where the ceiling's is FocalScale
  // Columns 0..ClipResetColumns - 1 are opened every frame; the rest keep the
  // 0 / 0 of the start and stay closed although the window may reach them.
  int ClipResetColumns;
  int Columns;         // the screen's width: the clip buffers' size and the span's "no run" column
  int Rows;            // the screen's height
  int16_t CreditRow1;  // the credit lines' tops
  int16_t CreditRow2;
  int16_t StatusRow;   // the status line's top
  int16_t TextColumn;  // where every text line starts
  // The classic screen's pixels are Detail x Detail of this one's: rows,
  // pitch and text are that many times the classic ones, and a shade level
  // is found from a distance measured in classic pixels.
  int16_t Detail;
  double ShadeScale;  // 128 / Detail: a shade level per classic pixel
  // Texture coordinates are fixed point with TexelShift fraction bits: 8 on
  // the classic screen; on a finer one up to two more, so that a step across
  // its Detail times as many pixels keeps the classic step's precision while
  // a coordinate's texel bits still lie within 16.
  int TexelShift;
  double TexelGain;  // 2^TexelShift / 256

  int SpanRows() const { return ViewBottom + 1; }  // rows a span may be collected in
  int16_t NoSpan() const { return static_cast<int16_t>(Columns); }
  // The viewer's Pitch in this screen's rows.
  int32_t PitchRows(int16_t pitch) const { return int32_t{pitch} * Detail; }
  bool operator==(const ViewGeometry&) const = default;
};

constexpr int ClassicColumns = 320;
constexpr int ClassicRows = 200;
constexpr int MaxDetail = 8;

// A screen of width x height: the classic layout at detail height / 200 (at
// least 1), with the view window widened to the screen's width about its
// middle, its borders kept. Rows beyond 200 * detail stay below the text.
constexpr ViewGeometry GeometryFor(int width, int height) {
  const int n = height / ClassicRows < 1 ? 1 : height / ClassicRows;
  const int extraBits = n == 1 ? 0 : n == 2 ? 1 : 2;
  const auto at = [n](int classic) { return static_cast<int16_t>(classic * n); };
  return ViewGeometry{
      .ViewLeft = at(15),
      .ViewRight = static_cast<int16_t>(width - 15 * n),
      .ViewTop = at(15),
      .ViewBottom = static_cast<int16_t>(156 * n - 1),  // the last row of classic row 155
      .CentreX = static_cast<int16_t>(width / 2),
      .HorizonRow = at(85),
      .FocalScale = at(290),
      .FloorScale = at(320),
      .ClipResetColumns = width - 15 * n,
      .Columns = width,
      .Rows = height,
      .CreditRow1 = at(172),
      .CreditRow2 = at(182),
      .StatusRow = at(192),
      .TextColumn = at(1),
      .Detail = static_cast<int16_t>(n),
      .ShadeScale = 128.0 / n,
      .TexelShift = 8 + extraBits,
      .TexelGain = static_cast<double>(1 << extraBits),
  };
}

// The 320x200 screen of mode 13h.
inline constexpr ViewGeometry ClassicGeometry = GeometryFor(ClassicColumns, ClassicRows);

static_assert(ClassicGeometry.ViewLeft == 15 && ClassicGeometry.ViewRight == 305 && ClassicGeometry.ViewTop == 15 &&
              ClassicGeometry.ViewBottom == 155 && ClassicGeometry.CentreX == 160 && ClassicGeometry.HorizonRow == 85 &&
              ClassicGeometry.FocalScale == 290 && ClassicGeometry.FloorScale == 320 &&
              ClassicGeometry.ClipResetColumns == 305 && ClassicGeometry.StatusRow == 192 &&
              ClassicGeometry.ShadeScale == 128.0 && ClassicGeometry.TexelShift == 8 &&
              ClassicGeometry.TexelGain == 1.0);

// The width of a screen of the given detail whose picture, shown with the
// classic picture's tall pixels, has the display shape aspectW:aspectH: 320 *
// detail at 4:3, wider for a wider shape, rounded to an even number of
// columns so that the centre column lies in the middle.
constexpr int WidthForAspect(int detail, int aspectW, int aspectH) {
  // The width is 320 * detail * (aspectW / aspectH) / (4 / 3); half of it,
  // rounded, doubled.
  const long long numerator = 320LL * detail * aspectW * 3;
  const long long denominator = 4LL * aspectH * 2;
  return 2 * static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

static_assert(WidthForAspect(1, 4, 3) == 320 && WidthForAspect(2, 16, 9) == 854);
