#include "render/render.h"

#include <algorithm>
#include <cstddef>

#include "platform/angle_trig.h"
#include "world/viewer.h"

Renderer::Renderer(const ViewGeometry& geometry)
    : Geometry(geometry),
      TopClip(static_cast<std::size_t>(geometry.Columns), 0),
      BottomClip(static_cast<std::size_t>(geometry.Columns), 0),
      CeilingSpanStart(static_cast<std::size_t>(geometry.SpanRows()), 0),
      FloorSpanStart(static_cast<std::size_t>(geometry.SpanRows()), 0),
      CeilingSetups(geometry.SpanRows()),
      FloorSetups(geometry.SpanRows()) {
  // Only the vector loops draw into it (see RenderFrame).
  if (PixelPathHoldsColumns(Path))
    ReserveColumns(ViewColumns, geometry.Columns, geometry.ViewBottom - geometry.ViewTop + 1);
}

namespace {

// With the extended pi: with a double pi the stored sine and cosine differ at
// the quarter turns, and that shows.
void SetViewDirection(Renderer& r, uint8_t angle) {
  const AngleSineCosine view = SineCosineOfAngle(angle);
  r.ViewSin = static_cast<float>(view.Sin);
  r.ViewCos = static_cast<float>(view.Cos);
}

}  // namespace

void FillWords(int16_t* destination, int count, int16_t value) {
  for (int i = 0; i < count; ++i) destination[i] = value;
}

void FitPickMap(const Renderer& r, PickMap& picks) {
  if (picks.Width != r.Geometry.Columns || picks.Height != r.Geometry.Rows)
    picks.Reset(r.Geometry.Columns, r.Geometry.Rows);
}

void RenderFrame(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                 WallsSeen* seen, PickMap* picks) {
  const ViewGeometry& g = r.Geometry;
  r.TheWorld = &world;
  r.TheViewer = &viewer;
  r.TheAssets = &assets;
  r.Seen = seen;
  r.Picks = picks;
  r.RoomsDrawn = 0;
  r.CounterC = 0;
  FillWords(r.TopClip.data(), g.ClipResetColumns, g.ViewTop);
  FillWords(r.BottomClip.data(), g.ClipResetColumns, g.ViewBottom);
  SetViewDirection(r, viewer.Angle);
  r.StripReach = r.StripRight >= g.Columns - 1 ? INT16_MAX : r.StripRight + r.StripMargin * g.Detail;
  r.BeyondReach.clear();
  // Where the view is held by columns the wall slices' vector loop stores 64
  // rows of a column at once; the portable loops do as well along the frame.
  const int firstRow = std::max<int>(g.ViewTop, r.BandTop), lastRow = std::min<int>(g.ViewBottom, r.BandBottom);
  const int firstColumn = std::max(0, r.StripLeft), lastColumn = std::min(frame.Width - 1, r.StripRight);
  if (picks != nullptr) {
    FitPickMap(r, *picks);
    picks->Clear(firstRow, lastRow, firstColumn, lastColumn);
  }
  const bool byColumns = PixelPathHoldsColumns(r.Path) && firstRow <= lastRow && firstColumn <= lastColumn;
  r.Store = byColumns ? LoadColumns(r.ViewColumns, frame, firstRow, lastRow, firstColumn, lastColumn, r.Path)
                      : FrameStore(frame);
  StartThings(r);
  RenderRoom(r, viewer.CurrentRoom, g.ViewLeft, g.ViewRight);
  DrawThings(r);
  if (byColumns) StoreColumns(r.ViewColumns, frame, r.Path);
}
