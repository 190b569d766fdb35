#include <algorithm>
#include <cstdint>

#include "assets/assets.h"
#include "platform/video.h"
#include "render/render.h"
#include "render/rounding.h"
#include "render/span_setups.h"
#include "render/texel_lanes.h"
#include "render/wall_draw.h"

PendingRows CeilingPending;
PendingRows FloorPending;
int16_t CeilingSpanStart[SpanRows];
int16_t FloorSpanStart[SpanRows];

namespace {

// The texture-u numerator and denominator of the column being drawn.
float UNum;
float UDen;

// An edge row stepped linearly across the wall's columns.
struct Edge {
  float Y;
  float Step;
};

// The difference of the two rows is 16-bit like the rows: at extreme pitch a
// row that passed 32767 has wrapped, and the difference wraps back with it.
Edge MakeEdge(int16_t leftRow, int16_t rightRow, int16_t columns) {
  return {static_cast<float>(leftRow), static_cast<float>(static_cast<double>(Wrap16(rightRow - leftRow)) / columns)};
}

void Advance(Edge& edge) { edge.Y += edge.Step; }

// A surface's pending range and its span drawing, beside where it keeps its runs.
template <Surface S>
struct Rows;
template <>
struct Rows<Surface::Ceiling> : SurfaceRows<Surface::Ceiling> {
  static PendingRows& Pending() { return CeilingPending; }
  static void DrawRun(int16_t row, int16_t col) { DrawCeilingSpan(row, col); }
};
template <>
struct Rows<Surface::Floor> : SurfaceRows<Surface::Floor> {
  static PendingRows& Pending() { return FloorPending; }
  static void DrawRun(int16_t row, int16_t col) { DrawFloorSpan(row, col); }
};

// Draws the span of the row through col; a run that began in this column is
// one pixel, painted here.
template <Surface S>
void DrawRow(int16_t row, int16_t col) {
  int16_t* start = Rows<S>::Start();
  if (start[row] == col && DrawSpanPixel(Rows<S>::Setups(), Rows<S>::Page(), row, col))
    start[row] = NoSpan;
  else
    Rows<S>::DrawRun(row, col);
}

// A boundary row restarted and drawn in the same column: its run is this one
// pixel, and whatever run the row held before is dropped, as a restart drops it.
template <Surface S>
[[gnu::always_inline]] inline void BoundaryPixel(int16_t row, int16_t col) {
  int16_t* start = Rows<S>::Start();
  if (DrawSpanPixel(Rows<S>::Setups(), Rows<S>::Page(), row, col)) {
    start[row] = NoSpan;
  } else {
    start[row] = col;
    Rows<S>::DrawRun(row, col);
  }
}

template <Surface S>
void Flush(int16_t col) {
  PendingRows& P = Rows<S>::Pending();
  const int16_t* start = Rows<S>::Start();
  if (P.Top < 0) return;
  for (int r = P.Top; r <= P.Bottom; ++r)
    if (start[r] <= col) DrawRow<S>(static_cast<int16_t>(r), col);
  P.Top = -1;
}

// The loops include both ends, so the range's boundary rows are started
// afresh and drawn again in every column.
template <Surface S>
[[gnu::noinline]] void ChangeRows(int16_t y1, int16_t y2, int16_t col) {
  PendingRows& P = Rows<S>::Pending();
  int16_t* start = Rows<S>::Start();
  for (int r = y1; r <= P.Top; ++r) start[r] = col;
  for (int r = P.Bottom; r <= y2; ++r) start[r] = col;
  for (int r = P.Top; r <= y1; ++r)
    if (start[r] <= col) DrawRow<S>(static_cast<int16_t>(r), col);
  for (int r = y2; r <= P.Bottom; ++r)
    if (start[r] <= col) DrawRow<S>(static_cast<int16_t>(r), col);
  P.Top = y1;
  P.Bottom = y2;
}

// The range unchanged, as along most of a wall, is kept in the column loop:
// the loops above would each run once, and what they do comes to a one-pixel
// run in each boundary row.
template <Surface S>
[[gnu::always_inline]] inline void AddRows(int16_t y1, int16_t y2, int16_t col) {
  PendingRows& P = Rows<S>::Pending();
  if (P.Top < 0) P.Top = P.Bottom = y1;
  if (y1 == P.Top && y2 == P.Bottom && y1 < y2) {
    BoundaryPixel<S>(y1, col);
    BoundaryPixel<S>(y2, col);
  } else {
    ChangeRows<S>(y1, y2, col);
  }
}

void FlushBoth(int16_t col) {
  Flush<Surface::Ceiling>(col);
  Flush<Surface::Floor>(col);
}

// The ceiling above the wall in this column: rows down to the ceiling edge.
void CeilingPart(int16_t col, int16_t& top, int16_t bot, float ceilY) {
  if (!(top < ceilY)) {
    Flush<Surface::Ceiling>(col);
    return;
  }
  int16_t y1 = top;
  int16_t y2 = Rnd16(ceilY);
  top = Wrap16(y2 + 1);
  TopClip[col] = top;
  y2 = std::min(y2, bot);
  y1 = std::max(y1, ViewTop);
  y2 = std::min(y2, ViewBottom);
  if (y1 < y2) AddRows<Surface::Ceiling>(y1, y2, col);
}

// The floor below the wall: rows from the floor edge down.
void FloorPart(int16_t col, int16_t top, int16_t& bot, float floorY) {
  if (!(bot > floorY)) {
    Flush<Surface::Floor>(col);
    return;
  }
  int16_t y1 = Rnd16(floorY);
  int16_t y2 = bot;
  bot = Wrap16(y1 - 1);
  BottomClip[col] = bot;
  y1 = std::max(y1, top);
  y1 = std::max(y1, ViewTop);
  y2 = std::min(y2, ViewBottom);
  if (y1 < y2) AddRows<Surface::Floor>(y1, y2, col);
}

// DrawWallSlice's body, built into the column loop: the call and its
// arguments cost more than the pixels of a short slice.
[[gnu::always_inline]] inline void WallSlice(int16_t col, int16_t y1, int16_t y2, int16_t anchor) {
  const WallDraw& p = WallDrawParams;
  const int u = Rnd16(static_cast<double>(UNum) / UDen) & 63;
  const uint16_t vstep = static_cast<uint16_t>(Rnd16(256.0 * p.DepthNum / UDen));
  int16_t level = Rnd16(128.0 * UDen / p.DepthNum);
  level = std::clamp<int16_t>(level, 0, 254);
  uint16_t v = static_cast<uint16_t>(static_cast<uint32_t>(vstep) * static_cast<uint32_t>(y1 - anchor));

  const uint8_t* texels = p.WallPage + u * 64;
  const uint8_t* shade = ShadeTable + level * 255;
  uint8_t* pixel = FrameBuffer + y1 * ScreenWidth + col;
  int count = y2 - y1 + 1;
  // Eight rows at a time, their texture rows computed side by side.
  TexelLanes lanes = v + LaneNumbers * vstep;
  if (count >= 8) {
    for (;;) {
      const TexelLanes row = (lanes >> 8) & 63;
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) pixel[k * ScreenWidth] = shade[texels[row[k]]];
      count -= 8;
      if (count <= 0) return;
      lanes += static_cast<uint16_t>(8 * vstep);
      pixel += 8 * ScreenWidth;
      if (count < 8) {
        // The last block ends on the slice's last row and repaints a few
        // rows with the colours they already have: no branch per row.
        const int back = 8 - count;
        lanes -= static_cast<uint16_t>(back * vstep);
        pixel -= back * ScreenWidth;
        count = 8;
      }
    }
  }
  // A short slice: unrolled, a test and the two lookups each.
  const TexelLanes row = (lanes >> 8) & 63;
#pragma GCC unroll 7
  for (int k = 0; k < 7; ++k) {
    if (k == count) break;
    pixel[k * ScreenWidth] = shade[texels[row[k]]];
  }
}

// The whole wall on a solid wall, the step above the opening on a portal.
void UpperPart(int16_t col, int16_t& top, int16_t bot, float ceilY, float upperY) {
  if (!(ceilY < upperY)) return;
  const int16_t ya = Rnd16(ceilY);
  const int16_t yb = Rnd16(upperY);
  int16_t y1 = std::max(top, ya);
  int16_t y2 = std::min(bot, yb);
  if (yb >= top) {
    top = Wrap16(yb + 1);
    TopClip[col] = top;
  }
  y1 = std::max(y1, ViewTop);
  y2 = std::min(y2, ViewBottom);
  // On the lift's portals the step's texture follows its moving lower edge.
  const bool anchorBelow = WallDrawParams.IsPortal == 1 && WallDrawParams.PortalFlags == 1;
  if (y1 < y2) WallSlice(col, y1, y2, anchorBelow ? yb : ya);
}

// The step below a portal's opening.
void LowerPart(int16_t col, int16_t top, int16_t& bot, float lowerY, float floorY) {
  if (!(lowerY < floorY)) return;
  const int16_t ya = Rnd16(lowerY);
  const int16_t yb = Rnd16(floorY);
  int16_t y1 = std::max(top, ya);
  int16_t y2 = std::min(bot, yb);
  if (ya <= bot) {
    bot = Wrap16(ya - 1);
    BottomClip[col] = bot;
  }
  y1 = std::max(y1, ViewTop);
  y2 = std::min(y2, ViewBottom);
  if (y1 < y2) WallSlice(col, y1, y2, ya);
}

}  // namespace

void DrawWallColumns() {
  const WallDraw& p = WallDrawParams;
  if (p.ColRight <= p.ColLeft) return;
  const int16_t columns = Wrap16(p.ColRight - p.ColLeft);
  Edge ceil = MakeEdge(p.CeilRowLeft, p.CeilRowRight, columns);
  Edge upper = MakeEdge(p.UpperRowLeft, p.UpperRowRight, columns);
  Edge lower = MakeEdge(p.LowerRowLeft, p.LowerRowRight, columns);
  Edge floor = MakeEdge(p.FloorRowLeft, p.FloorRowRight, columns);
  const double x = int32_t{p.ColLeft} - CentreX;
  UNum = static_cast<float>(x * p.UNumStep + p.UNum0);
  UDen = static_cast<float>(x * p.UDenStep + p.UDen0);
  CeilingPending.Top = -1;
  FloorPending.Top = -1;
  PrepareSpans();

  for (int16_t col = p.ColLeft; col <= p.ColRight; ++col) {
    int16_t top = TopClip[col];
    int16_t bot = BottomClip[col];
    if (top >= bot) {
      FlushBoth(col);
    } else {
      CeilingPart(col, top, bot, ceil.Y);
      FloorPart(col, top, bot, floor.Y);
      UpperPart(col, top, bot, ceil.Y, upper.Y);
      LowerPart(col, top, bot, lower.Y, floor.Y);
    }
    Advance(ceil);
    Advance(upper);
    Advance(lower);
    Advance(floor);
    UNum += p.UNumStep;
    UDen += p.UDenStep;
  }
  FlushBoth(p.ColRight);
}

void AddPendingRows(Surface surface, int16_t y1, int16_t y2, int16_t col) {
  if (surface == Surface::Ceiling)
    AddRows<Surface::Ceiling>(y1, y2, col);
  else
    AddRows<Surface::Floor>(y1, y2, col);
}

void FlushCeilingSpans(int16_t col) { Flush<Surface::Ceiling>(col); }
void FlushFloorSpans(int16_t col) { Flush<Surface::Floor>(col); }

void DrawWallSlice(int16_t col, int16_t y1, int16_t y2, int16_t anchor) { WallSlice(col, y1, y2, anchor); }

void ResetWallColumns() {
  UNum = UDen = 0.0f;
  CeilingPending = FloorPending = PendingRows{-1, 0};
  for (int r = 0; r < SpanRows; ++r) CeilingSpanStart[r] = FloorSpanStart[r] = 0;
}
