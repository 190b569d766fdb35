// The stages of one frame below RenderFrame: the traversal of rooms through
// portals, the wall columns with their clip-buffer updates, and the floor and
// ceiling spans collected on the way.
#pragma once
#include <cstdint>

struct Renderer;

// What RenderRoom hands to DrawWallColumns for one visible wall. "Left" and
// "right" rows belong to the clipped real end columns; ColLeft and ColRight
// are those columns rounded.
struct WallDraw {
  int16_t ColLeft;
  int16_t ColRight;
  // The classic screen's rows are 16-bit and wrap; a finer screen's, whose
  // rows lie further from the horizon by its detail, are kept whole.
  int32_t CeilRowLeft, CeilRowRight;
  int32_t UpperRowLeft, UpperRowRight;  // lower edge of the upper wall part
  int32_t LowerRowLeft, LowerRowRight;  // upper edge of the lower wall part
  int32_t FloorRowLeft, FloorRowRight;
  uint8_t PortalFlags;  // RoomFlag bits of both rooms
  uint8_t IsPortal;
  const uint8_t* CeilingPage;
  const uint8_t* WallPage;
  const uint8_t* FloorPage;
  const uint8_t* SkyPage;  // the room's sky in place of its ceiling; null for none
  int16_t Light;           // the room's light, added to every shade level
  // Column x shows the point (UNum0 + X * UNumStep) / (UDen0 + X * UDenStep)
  // units from the wall's start vertex, X = x - CentreX, at depth
  // FocalScale * DepthNum / (UDen0 + X * UDenStep).
  float UNum0;
  float DepthNum;
  float UDen0;
  float UNumStep;
  float UDenStep;
  int16_t FloorEyeHeight;
  float FloorCosTerm, FloorSinTerm;
  int16_t CeilEyeHeight;  // negative while the eye is below the ceiling
  float CeilCosTerm, CeilSinTerm;
};

// A shade level with a room's light added, brought within the shade table.
inline int16_t LitLevel(int32_t level, int16_t light) {
  const int32_t lit = level + light;
  return static_cast<int16_t>(lit < 0 ? 0 : lit > 254 ? 254 : lit);
}

// A safeguard against level data whose portals lead round in a circle: the
// call from RenderFrame is depth 1, and a portal met at this depth is drawn
// with its steps but not entered. A level file may chain all of its 255
// rooms along one line of sight, so the safeguard lies above that; every
// host's stack holds this many nested calls.
constexpr int MaxRoomDepth = 256;

void RenderRoom(Renderer& r, int16_t room, int16_t left, int16_t right);

// The columns past a strip whose clip buffers it keeps from the start, in
// the classic screen's columns: a run begun in the strip is mostly drawn or
// dropped within a column or two after it.
constexpr int StripReachColumns = 4;

// A wall's columns right of a strip's reach (see Renderer::StripReach): its
// edges at the first of them, Next, and its last column, so that its clip
// updates can be brought there in the traversal's order when the reach grows.
struct WallBeyondReach {
  int16_t Next;
  int16_t ColRight;
  float Y[4];     // the ceiling, upper, lower and floor edges at Next
  float Step[4];  // their steps a column
};

// Rows whose spans of one surface are being collected; Top = -1 when empty.
struct PendingRows {
  int16_t Top;
  int16_t Bottom;
};

enum class Surface { Ceiling, Floor };

// True when any of the wall's columns was open, so that some of it shows.
bool DrawWallColumns(Renderer& r);
void AddPendingRows(Renderer& r, Surface surface, int16_t y1, int16_t y2, int16_t col);
void FlushCeilingSpans(Renderer& r, int16_t col);
void FlushFloorSpans(Renderer& r, int16_t col);
void DrawWallSlice(Renderer& r, int16_t col, int16_t y1, int16_t y2, int16_t anchor);

// Brings the spans' per-row set-ups up to date with WallDrawParams and the
// view; DrawWallColumns calls it before it collects any span.
void PrepareSpans(Renderer& r);
void DrawCeilingSpan(Renderer& r, int16_t row, int16_t col);
void DrawFloorSpan(Renderer& r, int16_t row, int16_t col);
