#include <algorithm>
#include <cstdint>

#include "assets/assets.h"
#include "render/render.h"
#include "render/rounding.h"
#include "render/slice_column.h"
#include "render/span_setups.h"
#include "render/wall_draw.h"
#include "world/world.h"

namespace {

// An edge row stepped linearly across the wall's columns.
struct Edge {
  float Y;
  float Step;
};

// On the classic screen the difference of the two rows is 16-bit like the
// rows: at extreme pitch a row that passed 32767 has wrapped, and the
// difference wraps back with it. A finer screen's rows are whole.
Edge MakeEdge(const ViewGeometry& g, int32_t leftRow, int32_t rightRow, int16_t columns) {
  const int32_t rise = g.Detail == 1 ? Wrap16(rightRow - leftRow) : rightRow - leftRow;
  return {static_cast<float>(leftRow), static_cast<float>(static_cast<double>(rise) / columns)};
}

// The row of an edge in a column, as the clip buffers and the parts take it.
int16_t EdgeRow(const ViewGeometry& g, float y) { return g.Detail == 1 ? Rnd16(y) : ClampRow16(RndRow32(y)); }

void Advance(Edge& edge) { edge.Y += edge.Step; }

// How a renderer runs the column loops, each way built on its own so that
// the plain one tests for nothing: storing only its band's rows, keeping the
// pick map, and storing only its strip's columns.
enum : unsigned { WholeFrame = 0, InBands = 1, Picking = 2, InStrips = 4 };

// Whether the renderer stores column col.
template <unsigned M>
[[gnu::always_inline]] inline bool InStrip(const Renderer& r, int col) {
  return !(M & InStrips) || (col >= r.StripLeft && col <= r.StripRight);
}

// A surface's pending range and its span drawing, beside where it keeps its runs.
template <Surface S>
struct Rows;
template <>
struct Rows<Surface::Ceiling> {
  static PendingRows& Pending(Renderer& r) { return r.CeilingPending; }
  static SurfaceSetups& Setups(Renderer& r) { return r.CeilingSetups; }
  static int16_t* Start(Renderer& r) { return r.CeilingSpanStart.data(); }
  static const uint8_t* Page(const Renderer& r) { return r.WallDrawParams.CeilingPage; }
  static PickCode Code(const Renderer& r) { return r.CeilingCode; }
  static void DrawRun(Renderer& r, int16_t row, int16_t col) { DrawCeilingSpan(r, row, col); }
};
template <>
struct Rows<Surface::Floor> {
  static PendingRows& Pending(Renderer& r) { return r.FloorPending; }
  static SurfaceSetups& Setups(Renderer& r) { return r.FloorSetups; }
  static int16_t* Start(Renderer& r) { return r.FloorSpanStart.data(); }
  static const uint8_t* Page(const Renderer& r) { return r.WallDrawParams.FloorPage; }
  static PickCode Code(const Renderer& r) { return r.FloorCode; }
  static void DrawRun(Renderer& r, int16_t row, int16_t col) { DrawFloorSpan(r, row, col); }
};

// The run of one pixel at (row, col), when the row is set up; false leaves it
// to the span routine.
template <Surface S, unsigned M>
[[gnu::always_inline]] inline bool DrawSpanPixel(Renderer& r, int16_t row, int16_t col) {
  // Beside the strip the pixel is as good as drawn: what is kept for the
  // row ends the same, its run dropped.
  if (!InStrip<M>(r, col)) return true;
  const SurfaceSetups& s = Rows<S>::Setups(r);
  const RowSetup& setup = s.Rows[row];
  if (setup.Generation != s.Generation) return false;
  *r.Store.At(col, row) = SpanColour(setup, Rows<S>::Page(r), col - r.Geometry.CentreX, r.Geometry.TexelShift);
  if constexpr ((M & Picking) != 0) r.Picks->Row(row)[col] = Rows<S>::Code(r);
  return true;
}

// Draws the span of the row through col; a run that began in this column is
// one pixel, painted here.
template <Surface S, unsigned M>
void DrawRow(Renderer& r, int16_t row, int16_t col) {
  int16_t* start = Rows<S>::Start(r);
  if (start[row] == col && DrawSpanPixel<S, M>(r, row, col))
    start[row] = r.Geometry.NoSpan();
  else
    Rows<S>::DrawRun(r, row, col);
}

// A boundary row restarted and drawn in the same column: its run is this one
// pixel, and whatever run the row held before is dropped, as a restart drops it.
template <Surface S, unsigned M>
[[gnu::always_inline]] inline void BoundaryPixel(Renderer& r, int16_t row, int16_t col) {
  int16_t* start = Rows<S>::Start(r);
  if (DrawSpanPixel<S, M>(r, row, col)) {
    start[row] = r.Geometry.NoSpan();
  } else {
    start[row] = col;
    Rows<S>::DrawRun(r, row, col);
  }
}

// What is kept for a row (its run's start, its set-up) is read and written
// only for that row's own pixels, and only while the row is pending. So a
// renderer that stores one band of rows runs the rows' loops over its band
// alone: every row of the band goes through exactly what it goes through in
// the whole frame, and the pending range itself is kept for the whole frame.
struct RowSpan {
  int First;
  int Last;
};
// Without InBands the band is the whole frame, and the loops are those of one
// renderer alone, without a test.
template <unsigned M>
inline RowSpan InBand(const Renderer& r, int first, int last) {
  if constexpr (!(M & InBands)) return {first, last};
  return {std::max(first, r.BandTop), std::min(last, r.BandBottom)};
}
template <unsigned M>
inline bool InBand(const Renderer& r, int row) {
  return !(M & InBands) || (row >= r.BandTop && row <= r.BandBottom);
}

template <Surface S, unsigned M>
void Flush(Renderer& r, int16_t col) {
  PendingRows& pending = Rows<S>::Pending(r);
  const int16_t* start = Rows<S>::Start(r);
  if (pending.Top < 0) return;
  const RowSpan rows = InBand<M>(r, pending.Top, pending.Bottom);
  for (int row = rows.First; row <= rows.Last; ++row)
    if (start[row] <= col) DrawRow<S, M>(r, static_cast<int16_t>(row), col);
  pending.Top = -1;
}

// The loops include both ends, so the range's boundary rows are started
// afresh and drawn again in every column.
template <Surface S, unsigned M>
[[gnu::noinline]] void ChangeRows(Renderer& r, int16_t y1, int16_t y2, int16_t col) {
  PendingRows& pending = Rows<S>::Pending(r);
  int16_t* start = Rows<S>::Start(r);
  const RowSpan entering = InBand<M>(r, y1, pending.Top), enteringBelow = InBand<M>(r, pending.Bottom, y2);
  const RowSpan leaving = InBand<M>(r, pending.Top, y1), leavingBelow = InBand<M>(r, y2, pending.Bottom);
  for (int row = entering.First; row <= entering.Last; ++row) start[row] = col;
  for (int row = enteringBelow.First; row <= enteringBelow.Last; ++row) start[row] = col;
  for (int row = leaving.First; row <= leaving.Last; ++row)
    if (start[row] <= col) DrawRow<S, M>(r, static_cast<int16_t>(row), col);
  for (int row = leavingBelow.First; row <= leavingBelow.Last; ++row)
    if (start[row] <= col) DrawRow<S, M>(r, static_cast<int16_t>(row), col);
  pending.Top = y1;
  pending.Bottom = y2;
}

// The range unchanged, as along most of a wall, is kept in the column loop:
// the loops above would each run once, and what they do comes to a one-pixel
// run in each boundary row.
template <Surface S, unsigned M>
[[gnu::always_inline]] inline void AddRows(Renderer& r, int16_t y1, int16_t y2, int16_t col) {
  PendingRows& pending = Rows<S>::Pending(r);
  if (pending.Top < 0) pending.Top = pending.Bottom = y1;
  if (y1 == pending.Top && y2 == pending.Bottom && y1 < y2) {
    if (InBand<M>(r, y1)) BoundaryPixel<S, M>(r, y1, col);
    if (InBand<M>(r, y2)) BoundaryPixel<S, M>(r, y2, col);
  } else {
    ChangeRows<S, M>(r, y1, y2, col);
  }
}

template <unsigned M>
void FlushBoth(Renderer& r, int16_t col) {
  Flush<Surface::Ceiling, M>(r, col);
  Flush<Surface::Floor, M>(r, col);
}

// The ceiling above the wall in this column: rows down to the ceiling edge.
template <unsigned M>
void CeilingPart(Renderer& r, int16_t col, int16_t& top, int16_t bot, float ceilY) {
  if (!(top < ceilY)) {
    Flush<Surface::Ceiling, M>(r, col);
    return;
  }
  int16_t y1 = top;
  int16_t y2 = EdgeRow(r.Geometry, ceilY);
  top = Wrap16(y2 + 1);
  r.TopClip[col] = top;
  y2 = std::min(y2, bot);
  y1 = std::max(y1, r.Geometry.ViewTop);
  y2 = std::min(y2, r.Geometry.ViewBottom);
  if (y1 < y2) AddRows<Surface::Ceiling, M>(r, y1, y2, col);
}

// The floor below the wall: rows from the floor edge down.
template <unsigned M>
void FloorPart(Renderer& r, int16_t col, int16_t top, int16_t& bot, float floorY) {
  if (!(bot > floorY)) {
    Flush<Surface::Floor, M>(r, col);
    return;
  }
  int16_t y1 = EdgeRow(r.Geometry, floorY);
  int16_t y2 = bot;
  bot = Wrap16(y1 - 1);
  r.BottomClip[col] = bot;
  y1 = std::max(y1, top);
  y1 = std::max(y1, r.Geometry.ViewTop);
  y2 = std::min(y2, r.Geometry.ViewBottom);
  if (y1 < y2) AddRows<Surface::Floor, M>(r, y1, y2, col);
}

[[gnu::noinline]] void MarkWallRows(PickMap& picks, int col, int first, int last, PickCode code) {
  for (int row = first; row <= last; ++row) picks.Row(row)[col] = code;
}

// DrawWallSlice's body, built into the column loop: the call and its
// arguments cost more than the pixels of a short slice. Only the rows of the
// renderer's band are stored; their texture rows are those of the whole slice.
template <unsigned M>
[[gnu::always_inline]] inline void WallSlice(Renderer& r, int16_t col, int16_t y1, int16_t y2, int16_t anchor) {
  const int first = (M & InBands) ? std::max<int>(y1, r.BandTop) : y1;
  const int last = (M & InBands) ? std::min<int>(y2, r.BandBottom) : y2;
  if (first > last) return;
  const WallDraw& p = r.WallDrawParams;
  const int u = Rnd16(static_cast<double>(r.UNum) / r.UDen) & 63;
  const ViewGeometry& g = r.Geometry;
  const uint16_t vstep = static_cast<uint16_t>(Rnd16(256.0 * g.TexelGain * p.DepthNum / r.UDen));
  const int16_t level = LitLevel(Rnd16(g.ShadeScale * r.UDen / p.DepthNum), p.Light);
  const SliceColumn slice{
      .Pixel = r.Store.At(col, first),
      .Stride = static_cast<int>(r.Store.RowStep),
      .Count = last - first + 1,
      .V = static_cast<uint16_t>(static_cast<uint32_t>(vstep) * static_cast<uint32_t>(first - anchor)),
      .VStep = vstep,
      .Shift = g.TexelShift,
      .Texels = p.WallPage + u * 64,
      .Shade = r.TheAssets->ShadeTable + level * 255,
  };
  DrawSliceColumn(slice, r.Path);
  if constexpr ((M & Picking) != 0) MarkWallRows(*r.Picks, col, first, last, r.WallCode);
}

// Whether a slice has rows in the renderer's band: the anchor, on a finer
// screen a division, is only found for one that has.
template <unsigned M>
bool ReachesBand(const Renderer& r, int16_t y1, int16_t y2) {
  return !(M & InBands) || (y1 <= r.BandBottom && y2 >= r.BandTop);
}

// The row a wall's texture is anchored at, for an edge that lies at row
// `edge` and was rounded to `rounded`: on a finer screen the row of the
// classic pixel's edge, so that the texture lies where the classic screen
// puts it and each classic pixel's corner shows the classic texel.
int16_t TextureAnchor(const ViewGeometry& g, float edge, int16_t rounded) {
  if (g.Detail == 1) return rounded;
  return Wrap16(Rnd16(static_cast<double>(edge) / g.Detail) * g.Detail);
}

// The whole wall on a solid wall, the step above the opening on a portal.
template <unsigned M>
void UpperPart(Renderer& r, int16_t col, int16_t& top, int16_t bot, float ceilY, float upperY) {
  if (!(ceilY < upperY)) return;
  const int16_t ya = EdgeRow(r.Geometry, ceilY);
  const int16_t yb = EdgeRow(r.Geometry, upperY);
  int16_t y1 = std::max(top, ya);
  int16_t y2 = std::min(bot, yb);
  if (yb >= top) {
    top = Wrap16(yb + 1);
    r.TopClip[col] = top;
  }
  y1 = std::max(y1, r.Geometry.ViewTop);
  y2 = std::min(y2, r.Geometry.ViewBottom);
  // On the lift's portals the step's texture follows its moving lower edge:
  // on a portal whose flags are that flag alone, so that a level's other
  // flag bits leave the step's texture on its upper edge.
  const WallDraw& p = r.WallDrawParams;
  const bool anchorBelow = p.IsPortal == 1 && p.PortalFlags == AnchorStepBelow;
  if (y1 < y2 && ReachesBand<M>(r, y1, y2) && InStrip<M>(r, col))
    WallSlice<M>(r, col, y1, y2,
                 anchorBelow ? TextureAnchor(r.Geometry, upperY, yb) : TextureAnchor(r.Geometry, ceilY, ya));
}

// The step below a portal's opening.
template <unsigned M>
void LowerPart(Renderer& r, int16_t col, int16_t top, int16_t& bot, float lowerY, float floorY) {
  if (!(lowerY < floorY)) return;
  const int16_t ya = EdgeRow(r.Geometry, lowerY);
  const int16_t yb = EdgeRow(r.Geometry, floorY);
  int16_t y1 = std::max(top, ya);
  int16_t y2 = std::min(bot, yb);
  if (ya <= bot) {
    bot = Wrap16(ya - 1);
    r.BottomClip[col] = bot;
  }
  y1 = std::max(y1, r.Geometry.ViewTop);
  y2 = std::min(y2, r.Geometry.ViewBottom);
  if (y1 < y2 && ReachesBand<M>(r, y1, y2) && InStrip<M>(r, col))
    WallSlice<M>(r, col, y1, y2, TextureAnchor(r.Geometry, lowerY, ya));
}

// The four edges of a wall, stepped column by column from its first.
struct WallEdgeRows {
  Edge Ceil, Upper, Lower, Floor;
  void Advance() {
    ::Advance(Ceil);
    ::Advance(Upper);
    ::Advance(Lower);
    ::Advance(Floor);
  }
};

WallEdgeRows EdgesOf(const Renderer& r) {
  const WallDraw& p = r.WallDrawParams;
  const int16_t columns = Wrap16(p.ColRight - p.ColLeft);
  const ViewGeometry& g = r.Geometry;
  return {MakeEdge(g, p.CeilRowLeft, p.CeilRowRight, columns), MakeEdge(g, p.UpperRowLeft, p.UpperRowRight, columns),
          MakeEdge(g, p.LowerRowLeft, p.LowerRowRight, columns), MakeEdge(g, p.FloorRowLeft, p.FloorRowRight, columns)};
}

// The set-up of a wall's column loop; its texture terms at the first column.
void StartColumns(Renderer& r) {
  const WallDraw& p = r.WallDrawParams;
  const double x = int32_t{p.ColLeft} - r.Geometry.CentreX;
  r.UNum = static_cast<float>(x * p.UNumStep + p.UNum0);
  r.UDen = static_cast<float>(x * p.UDenStep + p.UDen0);
  r.CeilingPending.Top = -1;
  r.FloorPending.Top = -1;
  PrepareSpans(r);
}

// One column of the wall, then the step to the next; true when it was open.
template <unsigned M>
[[gnu::always_inline]] inline bool Column(Renderer& r, int16_t col, WallEdgeRows& e) {
  int16_t top = r.TopClip[col];
  int16_t bot = r.BottomClip[col];
  const bool open = top < bot;
  if (!open) {
    FlushBoth<M>(r, col);
  } else {
    CeilingPart<M>(r, col, top, bot, e.Ceil.Y);
    FloorPart<M>(r, col, top, bot, e.Floor.Y);
    UpperPart<M>(r, col, top, bot, e.Ceil.Y, e.Upper.Y);
    LowerPart<M>(r, col, top, bot, e.Lower.Y, e.Floor.Y);
  }
  e.Advance();
  const WallDraw& p = r.WallDrawParams;
  r.UNum += p.UNumStep;
  r.UDen += p.UDenStep;
  return open;
}

// Whether any column of the wall was open.
template <unsigned M>
bool DrawColumns(Renderer& r) {
  const WallDraw& p = r.WallDrawParams;
  if (p.ColRight <= p.ColLeft) return false;
  WallEdgeRows e = EdgesOf(r);
  StartColumns(r);
  bool open = false;
  for (int16_t col = p.ColLeft; col <= p.ColRight; ++col) open |= Column<M>(r, col, e);
  FlushBoth<M>(r, p.ColRight);
  return open;
}

// The columns from..to of a wall as the clip buffers see them, without its
// rows and slices: what a strip needs of columns whose pixels it does not
// store and that no run of the wall carries into its own. The updates are
// those of the four parts, in their order.
bool ClipColumns(Renderer& r, int16_t from, int16_t to, WallEdgeRows& e) {
  const ViewGeometry& g = r.Geometry;
  bool open = false;
  for (int16_t col = from; col <= to; ++col, e.Advance()) {
    int16_t top = r.TopClip[col];
    int16_t bot = r.BottomClip[col];
    if (top >= bot) continue;
    open = true;
    if (top < e.Ceil.Y) top = Wrap16(EdgeRow(g, e.Ceil.Y) + 1);
    if (bot > e.Floor.Y) bot = Wrap16(EdgeRow(g, e.Floor.Y) - 1);
    if (e.Ceil.Y < e.Upper.Y) {
      const int16_t yb = EdgeRow(g, e.Upper.Y);
      if (yb >= top) top = Wrap16(yb + 1);
    }
    if (e.Lower.Y < e.Floor.Y) {
      const int16_t ya = EdgeRow(g, e.Lower.Y);
      if (ya <= bot) bot = Wrap16(ya - 1);
    }
    r.TopClip[col] = top;
    r.BottomClip[col] = bot;
  }
  return open;
}

// The clip updates of a wall's columns from `from` on, right of the strip:
// as far as the strip's reach, the rest kept for when the reach grows. True
// when a column up to the reach was open.
bool ClipBeyond(Renderer& r, int16_t from, WallEdgeRows& e) {
  const WallDraw& p = r.WallDrawParams;
  const bool open =
      from <= r.StripReach && ClipColumns(r, from, static_cast<int16_t>(std::min<int>(p.ColRight, r.StripReach)), e);
  if (p.ColRight > r.StripReach) {
    const int16_t next = static_cast<int16_t>(std::max<int>(from, r.StripReach + 1));
    r.BeyondReach.push_back({next,
                             p.ColRight,
                             {e.Ceil.Y, e.Upper.Y, e.Lower.Y, e.Floor.Y},
                             {e.Ceil.Step, e.Upper.Step, e.Lower.Step, e.Floor.Step}});
  }
  return open;
}

// Grows the strip's reach to take in column col and a few after it: the
// clip updates of every wall kept beyond the old reach, in the traversal's
// order, through the new one.
void Reach(Renderer& r, int col) {
  const int reach = std::min(col + r.StripMargin * r.Geometry.Detail, r.Geometry.Columns - 1);
  size_t kept = 0;
  for (WallBeyondReach w : r.BeyondReach) {
    if (w.Next <= reach) {
      WallEdgeRows e{{w.Y[0], w.Step[0]}, {w.Y[1], w.Step[1]}, {w.Y[2], w.Step[2]}, {w.Y[3], w.Step[3]}};
      ClipColumns(r, w.Next, static_cast<int16_t>(std::min<int>(w.ColRight, reach)), e);
      w.Next = static_cast<int16_t>(reach + 1);
      w.Y[0] = e.Ceil.Y;
      w.Y[1] = e.Upper.Y;
      w.Y[2] = e.Lower.Y;
      w.Y[3] = e.Floor.Y;
    }
    if (w.ColRight >= w.Next) r.BeyondReach[kept++] = w;
  }
  r.BeyondReach.resize(kept);
  r.StripReach = reach;
}

// What a surface's pending range comes to after a column, in the columns
// left of a strip: which of its rows hold runs, whatever column they began
// in, since a run is drawn in the strip from the strip's first column on.
// Every row strictly inside the range holds one: a row enters the range
// with its run begun, and leaves it, or is drawn, only as a boundary row. A
// boundary row holds one only when the range has just grown past it (a
// range unchanged draws and ends its boundary rows' runs in every column,
// one changed draws the rows it gives up through its new boundaries).
struct RangeTrack {
  int16_t Top = -1, Bottom = 0;
  bool TopRun = false, BottomRun = false;

  void Flush() { Top = -1; }
  // AddRows(y1, y2), y1 < y2.
  void Add(int16_t y1, int16_t y2) {
    if (Top < 0) Top = Bottom = y1;
    if (y1 == Top && y2 == Bottom) {
      TopRun = BottomRun = false;
    } else {
      TopRun = y1 < Top;
      BottomRun = y2 > Bottom;
      Top = y1;
      Bottom = y2;
    }
  }
};

// The columns from..to of a wall left of the strip, whose own pixels are
// not stored: their clip updates, the texture terms stepped through them,
// and what the surfaces' pending ranges come to, which then stand as the
// whole frame's stand after column `to`, every run that reaches the strip
// begun in column `to`.
bool ShadowColumns(Renderer& r, int16_t from, int16_t to, WallEdgeRows& e) {
  const ViewGeometry& g = r.Geometry;
  const WallDraw& p = r.WallDrawParams;
  RangeTrack ceiling, floor;
  bool open = false;
  for (int16_t col = from; col <= to; ++col, e.Advance()) {
    r.UNum += p.UNumStep;
    r.UDen += p.UDenStep;
    int16_t top = r.TopClip[col];
    int16_t bot = r.BottomClip[col];
    if (top >= bot) {
      ceiling.Flush();
      floor.Flush();
      continue;
    }
    open = true;
    if (top < e.Ceil.Y) {
      const int16_t edge = EdgeRow(g, e.Ceil.Y);
      const int16_t y1 = std::max(top, g.ViewTop);
      const int16_t y2 = std::min({edge, bot, g.ViewBottom});
      top = Wrap16(edge + 1);
      if (y1 < y2) ceiling.Add(y1, y2);
    } else {
      ceiling.Flush();
    }
    if (bot > e.Floor.Y) {
      const int16_t edge = EdgeRow(g, e.Floor.Y);
      const int16_t y1 = std::max({edge, top, g.ViewTop});
      const int16_t y2 = std::min(bot, g.ViewBottom);
      bot = Wrap16(edge - 1);
      if (y1 < y2) floor.Add(y1, y2);
    } else {
      floor.Flush();
    }
    if (e.Ceil.Y < e.Upper.Y) {
      const int16_t yb = EdgeRow(g, e.Upper.Y);
      if (yb >= top) top = Wrap16(yb + 1);
    }
    if (e.Lower.Y < e.Floor.Y) {
      const int16_t ya = EdgeRow(g, e.Lower.Y);
      if (ya <= bot) bot = Wrap16(ya - 1);
    }
    r.TopClip[col] = top;
    r.BottomClip[col] = bot;
  }
  const auto stand = [&](const RangeTrack& t, PendingRows& pending, int16_t* start) {
    pending = {t.Top, t.Bottom};
    if (t.Top < 0) return;
    for (int row = t.Top; row <= t.Bottom; ++row) start[row] = to;
    if (!t.TopRun) start[t.Top] = g.NoSpan();
    if (!t.BottomRun) start[t.Bottom] = g.NoSpan();
  };
  stand(ceiling, r.CeilingPending, r.CeilingSpanStart.data());
  stand(floor, r.FloorPending, r.FloorSpanStart.data());
  return open;
}

// Whether a run of the surface that began at or before column `last` is
// still pending in any of the rows.
template <Surface S>
bool Pending(Renderer& r, const int16_t (&rows)[2], int16_t last) {
  const int16_t* start = Rows<S>::Start(r);
  return (rows[0] >= 0 && start[rows[0]] <= last) || (rows[1] >= 0 && start[rows[1]] <= last);
}

// The rows of a surface's pending range strictly inside it whose runs
// began by column col: drawn now, through col. Every such row is drawn
// later in the whole frame too, through a later column, whatever the wall
// meets on the way: it is drawn when it leaves the range or the range is
// flushed, and only a boundary row can be restarted. Its pixels in the
// strip are the same either way, the run's texels being those of the column.
template <Surface S, unsigned M>
void DrawInterior(Renderer& r, int16_t col) {
  const PendingRows& pending = Rows<S>::Pending(r);
  const int16_t* start = Rows<S>::Start(r);
  if (pending.Top < 0) return;
  for (int row = pending.Top + 1; row < pending.Bottom; ++row)
    if (start[row] <= col) DrawRow<S, M>(r, static_cast<int16_t>(row), col);
}

// The boundary rows of a surface's pending range whose runs began by column
// col, -1 for none: whether they are drawn or restarted (and so dropped)
// depends on the columns to come.
template <Surface S>
void BoundaryRuns(Renderer& r, int16_t col, int16_t (&rows)[2]) {
  const PendingRows& pending = Rows<S>::Pending(r);
  const int16_t* start = Rows<S>::Start(r);
  rows[0] = rows[1] = -1;
  if (pending.Top < 0) return;
  if (start[pending.Top] <= col) rows[0] = pending.Top;
  if (start[pending.Bottom] <= col) rows[1] = pending.Bottom;
}

// A wall in a strip of columns StripLeft..StripRight: whether any of its
// columns up to the strip's reach is open, as the whole frame finds it. A
// wall wholly beside the strip needs only its clip updates. One that reaches
// into it runs the columns left of the strip for what it carries into the
// strip's first, and its column loop in the strip. Past the strip it runs
// on, storing nothing, until no run that began in the strip is left
// pending, then on with the clip updates alone.
template <unsigned M>
bool DrawStripColumns(Renderer& r) {
  const WallDraw& p = r.WallDrawParams;
  if (p.ColRight <= p.ColLeft) return false;
  WallEdgeRows e = EdgesOf(r);
  if (p.ColRight < r.StripLeft) return ClipColumns(r, p.ColLeft, p.ColRight, e);
  if (p.ColLeft > r.StripRight) return ClipBeyond(r, p.ColLeft, e);
  StartColumns(r);
  bool open = false;
  const int16_t last = static_cast<int16_t>(std::min<int>(p.ColRight, r.StripRight));
  int16_t col = p.ColLeft;
  if (col < r.StripLeft) {
    open = ShadowColumns(r, col, static_cast<int16_t>(r.StripLeft - 1), e);
    col = static_cast<int16_t>(r.StripLeft);
  }
  for (; col <= last; ++col) open |= Column<M>(r, col, e);
  if (col <= p.ColRight) {
    // Where both ranges share rows the order of their runs' stores could
    // matter: the wall runs on whole, as in the whole frame. Elsewhere every
    // pixel still to be stored in the strip lies in a row of its own.
    const PendingRows& c = r.CeilingPending;
    const PendingRows& f = r.FloorPending;
    const bool shared = c.Top >= 0 && f.Top >= 0 && c.Top <= f.Bottom && f.Top <= c.Bottom;
    int16_t ceilingRows[2] = {-1, -1}, floorRows[2] = {-1, -1};
    if (!shared) {
      DrawInterior<Surface::Ceiling, M>(r, last);
      DrawInterior<Surface::Floor, M>(r, last);
      BoundaryRuns<Surface::Ceiling>(r, last, ceilingRows);
      BoundaryRuns<Surface::Floor>(r, last, floorRows);
    }
    const auto pending = [&] {
      return shared || Pending<Surface::Ceiling>(r, ceilingRows, last) || Pending<Surface::Floor>(r, floorRows, last);
    };
    for (; col <= p.ColRight && pending(); ++col) {
      if (col > r.StripReach) Reach(r, col);
      open |= Column<M>(r, col, e);
    }
    if (col > p.ColRight) {
      FlushBoth<M>(r, p.ColRight);
      return open;
    }
    open |= ClipBeyond(r, col, e);
  } else {
    FlushBoth<M>(r, p.ColRight);
  }
  return open;
}

}  // namespace

bool DrawWallColumns(Renderer& r) {
  if (r.StripLeft > r.Geometry.ViewLeft || r.StripRight < r.Geometry.ViewRight)
    return r.Picks == nullptr ? DrawStripColumns<InStrips>(r) : DrawStripColumns<InStrips | Picking>(r);
  const bool whole = r.BandTop <= 0 && r.BandBottom >= INT16_MAX;
  if (r.Picks == nullptr) return whole ? DrawColumns<WholeFrame>(r) : DrawColumns<InBands>(r);
  return whole ? DrawColumns<Picking>(r) : DrawColumns<InBands | Picking>(r);
}

// The stages one at a time, for the tests: in bands, and keeping picks when
// the renderer has a map.
void AddPendingRows(Renderer& r, Surface surface, int16_t y1, int16_t y2, int16_t col) {
  const bool picks = r.Picks != nullptr;
  if (surface == Surface::Ceiling)
    picks ? AddRows<Surface::Ceiling, InBands | Picking>(r, y1, y2, col)
          : AddRows<Surface::Ceiling, InBands>(r, y1, y2, col);
  else
    picks ? AddRows<Surface::Floor, InBands | Picking>(r, y1, y2, col)
          : AddRows<Surface::Floor, InBands>(r, y1, y2, col);
}

void FlushCeilingSpans(Renderer& r, int16_t col) {
  r.Picks != nullptr ? Flush<Surface::Ceiling, InBands | Picking>(r, col) : Flush<Surface::Ceiling, InBands>(r, col);
}
void FlushFloorSpans(Renderer& r, int16_t col) {
  r.Picks != nullptr ? Flush<Surface::Floor, InBands | Picking>(r, col) : Flush<Surface::Floor, InBands>(r, col);
}

void DrawWallSlice(Renderer& r, int16_t col, int16_t y1, int16_t y2, int16_t anchor) {
  r.Picks != nullptr ? WallSlice<InBands | Picking>(r, col, y1, y2, anchor)
                     : WallSlice<InBands>(r, col, y1, y2, anchor);
}
