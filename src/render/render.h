// The renderer: its state, sized from the view's geometry, and its entry
// point, which draws the world as the viewer sees it into a frame.
#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "render/column_buffer.h"
#include "render/pick_map.h"
#include "render/pixel_path.h"
#include "render/pixel_store.h"
#include "render/span_setups.h"
#include "render/things.h"
#include "render/view_geometry.h"
#include "render/wall_draw.h"
#include "render/walls_seen.h"

struct Assets;
struct Viewer;
struct World;

struct Renderer {
  explicit Renderer(const ViewGeometry& geometry = ClassicGeometry);

  ViewGeometry Geometry;
  float ViewSin = 0.0f;
  float ViewCos = 0.0f;
  std::vector<int16_t> TopClip;     // first open row of each column
  std::vector<int16_t> BottomClip;  // last open row; open only while TopClip < BottomClip
  int16_t RoomsDrawn = 0;           // RenderRoom calls in the current frame
  int16_t CounterC = 0;             // reset every frame, advanced nowhere
  WallDraw WallDrawParams{};
  int RoomDepth = 0;  // RenderRoom calls currently open
  float UNum = 0.0f;  // the texture-u numerator and denominator of the column being drawn
  float UDen = 0.0f;
  PendingRows CeilingPending{-1, 0};
  PendingRows FloorPending{-1, 0};
  std::vector<int16_t> CeilingSpanStart;  // column where the row's run began, or NoSpan
  std::vector<int16_t> FloorSpanStart;
  SurfaceSetups CeilingSetups;
  SurfaceSetups FloorSetups;

  // The rows this renderer stores: every row unless the frame is shared out
  // in bands among threads. Only the stores are limited; all the rest runs
  // as for the whole frame, so that the bands together are that frame.
  int BandTop = 0;
  int BandBottom = INT16_MAX;
  // The columns this renderer stores: every column unless the frame is
  // shared out in strips of columns. The columns left of the strip are run
  // through for what a wall carries from column to column (the clip
  // buffers, its edges, its pending rows), without a store; those right of
  // it for the clip buffers and for the runs that end there but began in the
  // strip. Never both bands and strips.
  int StripLeft = 0;
  int StripRight = INT16_MAX;
  // In a strip, the clip buffers hold the whole frame's up to this column;
  // beyond it only as far as the walls kept here have brought them. It
  // grows as a wall's runs begun in the strip need the columns after it.
  int StripReach = INT16_MAX;
  std::vector<WallBeyondReach> BeyondReach;
  int StripMargin = StripReachColumns;  // the reach's start past the strip, and its steps, in classic columns
  // The pixel loops: the fastest this CPU has, unless a test chooses.
  PixelPath Path = FastestPixelPath();

  // What the frame being drawn shows, and where it goes: set by RenderFrame.
  const World* TheWorld = nullptr;
  const Viewer* TheViewer = nullptr;
  const Assets* TheAssets = nullptr;
  PixelStore Store;  // the frame itself, or ViewColumns
  ColumnBuffer ViewColumns;
  WallsSeen* Seen = nullptr;  // where the walls shown are marked; none when null
  PickMap* Picks = nullptr;   // where each pixel's surface is kept; none when null
  // The surfaces of the wall being drawn, as the pick map records them.
  PickCode WallCode = 0;
  PickCode FloorCode = 0;
  PickCode CeilingCode = 0;

  // The things of the frame: the rooms that hold any, the windows those
  // rooms were seen through, and the order they are drawn in.
  std::bitset<256> RoomsWithThings;
  std::vector<ThingWindow> ThingWindows;
  std::vector<int16_t> ThingWindowRows;
  std::vector<ThingDraw> ThingOrder;
};

// seen, when given, gets the bit of every wall the frame shows; picks, when
// given, what each pixel of the view's rows (the renderer's band of them)
// shows, sized for the screen. Neither changes a pixel of the frame.
void RenderFrame(Renderer& r, const World& world, const Viewer& viewer, const Assets& assets, const Frame& frame,
                 WallsSeen* seen = nullptr, PickMap* picks = nullptr);

// The map sized for the renderer's screen, before a frame is shared out.
void FitPickMap(const Renderer& r, PickMap& picks);

void FillWords(int16_t* destination, int count, int16_t value);
