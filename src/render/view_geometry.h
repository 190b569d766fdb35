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
  int16_t CreditRow1;  // the credit lines' tops
  int16_t CreditRow2;
  int16_t StatusRow;   // the status line's top
  int16_t TextColumn;  // where every text line starts

  int SpanRows() const { return ViewBottom + 1; }  // rows a span may be collected in
  int16_t NoSpan() const { return static_cast<int16_t>(Columns); }
};

// The 320x200 screen of mode 13h.
inline constexpr ViewGeometry ClassicGeometry{
    .ViewLeft = 15,
    .ViewRight = 305,
    .ViewTop = 15,
    .ViewBottom = 155,
    .CentreX = 160,
    .HorizonRow = 85,
    .FocalScale = 290,
    .FloorScale = 320,
    .ClipResetColumns = 305,
    .Columns = 320,
    .CreditRow1 = 172,
    .CreditRow2 = 182,
    .StatusRow = 192,
    .TextColumn = 1,
};
