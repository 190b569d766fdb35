#include <cstdint>

#include "assets/assets.h"
#include "render/render.h"
#include "render/rounding.h"
#include "render/wall_draw.h"
#include "world/level.h"

WallDraw WallDrawParams;

namespace {

int RoomDepth;  // RenderRoom calls currently open
static_assert(MaxRoomDepth > MaxRooms, "a chain of every room of a level is drawn whole");

// The interpolation factor of the current group of Lerp calls.
float t;

float Lerp(float a, float b) {
  return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
}

// A vertex in view space; the +1.0 puts the centre of projection one unit
// behind the viewer, so the near plane passes through the viewer.
struct ViewPoint {
  float U;  // lateral
  float D;  // depth
};

ViewPoint Transform(float vx, float vy) {
  return {static_cast<float>(static_cast<double>(vy) * ViewSin + static_cast<double>(vx) * ViewCos),
          static_cast<float>(static_cast<double>(vy) * ViewCos - static_cast<double>(vx) * ViewSin + 1.0)};
}

float ScreenColumn(float u, float d) {
  return static_cast<float>(static_cast<double>(u) / d * 290.0 + 160.0);
}

// Row offset from the horizon of a height h below the eye, at depth d.
float RowOffset(int32_t h, float d) {
  return static_cast<float>(static_cast<double>(h) / d * 290.0);
}

int16_t ScreenRow(float offset) {
  return Rnd16(static_cast<double>(offset) + 85.0 - Pitch);
}

float SurfaceTerm(int16_t eyeHeight, float trig) {
  return static_cast<float>(static_cast<double>(eyeHeight) * trig * 256.0);
}

// The rows of a wall's edges at its two (clipped) end columns.
struct EdgeRows {
  float A;  // at X1
  float B;  // at X2
};

struct WallEdges {
  EdgeRows Ceil, Floor, NCeil, NFloor;
  bool UpperStep = false;
  bool LowerStep = false;
};

WallEdges ProjectHeights(const Room& room, const Wall& wall, float startD, float endD) {
  WallEdges e;
  const int16_t eye = Wrap16(PlayerZ + 32);
  if (wall.NextRoom != 0) {
    const Room& next = Rooms[wall.NextRoom];
    if (next.Floor > room.Floor) {
      e.LowerStep = true;
      const int32_t h = eye - next.Floor;
      e.NFloor = {RowOffset(h, startD), RowOffset(h, endD)};
    }
    const int16_t nextCeiling = Wrap16(next.Floor + next.Height);
    if (int32_t{room.Floor} + room.Height > nextCeiling) {
      e.UpperStep = true;
      const int32_t h = eye - nextCeiling;
      e.NCeil = {RowOffset(h, startD), RowOffset(h, endD)};
    }
  }
  const int32_t ef = int32_t{PlayerZ} - room.Floor + 32;
  const int32_t ec = ef - room.Height;
  e.Floor = {RowOffset(ef, startD), RowOffset(ef, endD)};
  e.Ceil = {RowOffset(ec, startD), RowOffset(ec, endD)};

  WallDraw& p = WallDrawParams;
  p.FloorEyeHeight = Wrap16(ef);
  p.FloorCosTerm = SurfaceTerm(p.FloorEyeHeight, ViewCos);
  p.FloorSinTerm = SurfaceTerm(p.FloorEyeHeight, ViewSin);
  p.CeilEyeHeight = Wrap16(ec);
  p.CeilCosTerm = SurfaceTerm(p.CeilEyeHeight, ViewCos);
  p.CeilSinTerm = SurfaceTerm(p.CeilEyeHeight, ViewSin);
  return e;
}

// Row offsets are proportional to 1/D, which is linear in screen x.
void ClipToWindow(WallEdges& e, float& x1, float& x2, int16_t left, int16_t right) {
  if (left > x1) {
    t = static_cast<float>((static_cast<double>(x2) - left) / (static_cast<double>(x2) - x1));
    e.Ceil.A = Lerp(e.Ceil.B, e.Ceil.A);
    e.Floor.A = Lerp(e.Floor.B, e.Floor.A);
    if (e.LowerStep) e.NFloor.A = Lerp(e.NFloor.B, e.NFloor.A);
    if (e.UpperStep) e.NCeil.A = Lerp(e.NCeil.B, e.NCeil.A);
    x1 = left;
  }
  if (right < x2) {
    t = static_cast<float>((static_cast<double>(right) - x1) / (static_cast<double>(x2) - x1));
    e.Ceil.B = Lerp(e.Ceil.A, e.Ceil.B);
    e.Floor.B = Lerp(e.Floor.A, e.Floor.B);
    if (e.LowerStep) e.NFloor.B = Lerp(e.NFloor.A, e.NFloor.B);
    if (e.UpperStep) e.NCeil.B = Lerp(e.NCeil.A, e.NCeil.B);
    x2 = right;
  }
}

// Always from the unclipped end points, so clipping never moves the texture.
void SetTextureMapping(ViewPoint prev, ViewPoint cur, int16_t length) {
  WallDraw& p = WallDrawParams;
  const float l = length;
  p.UNum0 = static_cast<float>(-static_cast<double>(l) * (290.0 * prev.U));
  p.DepthNum = static_cast<float>(static_cast<double>(cur.U) * prev.D - static_cast<double>(cur.D) * prev.U);
  p.UDen0 = static_cast<float>((static_cast<double>(cur.U) - prev.U) * 290.0);
  p.UNumStep = static_cast<float>(static_cast<double>(l) * prev.D);
  p.UDenStep = static_cast<float>(static_cast<double>(prev.D) - cur.D);
}

void SetRows(const Room& room, const Wall& wall, const WallEdges& e) {
  WallDraw& p = WallDrawParams;
  p.CeilRowLeft = ScreenRow(e.Ceil.A);
  p.CeilRowRight = ScreenRow(e.Ceil.B);
  p.FloorRowLeft = ScreenRow(e.Floor.A);
  p.FloorRowRight = ScreenRow(e.Floor.B);
  if (wall.NextRoom == 0) {
    p.IsPortal = 0;
    p.PortalFlags = 0;
    p.UpperRowLeft = p.LowerRowLeft = p.FloorRowLeft;
    p.UpperRowRight = p.LowerRowRight = p.FloorRowRight;
    return;
  }
  p.IsPortal = 1;
  p.PortalFlags = Rooms[wall.NextRoom].Flags | room.Flags;
  if (e.UpperStep) {
    p.UpperRowLeft = ScreenRow(e.NCeil.A);
    p.UpperRowRight = ScreenRow(e.NCeil.B);
  } else {
    p.UpperRowLeft = p.CeilRowLeft;
    p.UpperRowRight = p.CeilRowRight;
  }
  if (e.LowerStep) {
    p.LowerRowLeft = ScreenRow(e.NFloor.A);
    p.LowerRowRight = ScreenRow(e.NFloor.B);
  } else {
    p.LowerRowLeft = p.FloorRowLeft;
    p.LowerRowRight = p.FloorRowRight;
  }
}

// Draws the wall from prev to cur if it faces the viewer and meets the
// window; returns true when it was drawn.
bool DrawWall(const Room& room, const Wall& wall, ViewPoint prev, ViewPoint cur, int16_t left,
              int16_t right) {
  if (prev.D < 1.0f && cur.D < 1.0f) return false;
  ViewPoint start = prev;
  ViewPoint end = cur;
  if (prev.D < 1.0f) {
    t = static_cast<float>((static_cast<double>(cur.D) - 1.0) / (static_cast<double>(cur.D) - prev.D));
    start = {Lerp(cur.U, prev.U), 1.0f};
  }
  if (cur.D < 1.0f) {
    t = static_cast<float>((static_cast<double>(prev.D) - 1.0) / (static_cast<double>(prev.D) - cur.D));
    end = {Lerp(prev.U, cur.U), 1.0f};
  }
  float x1 = ScreenColumn(start.U, start.D);
  float x2 = ScreenColumn(end.U, end.D);
  // Seen from behind or edge-on, or wholly beside the window.
  if (!(x1 < x2 && x1 <= right && x2 >= left)) return false;

  WallEdges edges = ProjectHeights(room, wall, start.D, end.D);
  ClipToWindow(edges, x1, x2, left, right);

  WallDraw& p = WallDrawParams;
  p.ColLeft = Rnd16(x1);
  p.ColRight = Rnd16(x2);
  p.CeilingPage = TexturePageOf(room.CeilingTexture);
  p.WallPage = TexturePageOf(wall.Texture);
  p.FloorPage = TexturePageOf(room.FloorTexture);
  SetTextureMapping(prev, cur, wall.Length);
  SetRows(room, wall, edges);
  DrawWallColumns();
  return true;
}

}  // namespace

void RenderRoom(int16_t roomNumber, int16_t left, int16_t right) {
  RoomsDrawn = Wrap16(RoomsDrawn + 1);
  ++RoomDepth;
  const Room& room = Rooms[roomNumber];
  float vx = static_cast<float>(int32_t{room.X} - PlayerX);
  float vy = static_cast<float>(int32_t{PlayerY} - room.Y);
  ViewPoint prev = Transform(vx, vy);
  const int first = room.FirstWall & 0xFF;
  const int last = room.LastWall & 0xFF;
  for (int i = first; i <= last; ++i) {
    const Wall& wall = Walls[i];
    vx = static_cast<float>(static_cast<double>(vx) + wall.DX);
    vy = static_cast<float>(static_cast<double>(vy) - wall.DY);
    const ViewPoint cur = Transform(vx, vy);
    // The column range is read before the recursion refills WallDrawParams.
    if (DrawWall(room, wall, prev, cur, left, right) && wall.NextRoom != 0 && RoomDepth < MaxRoomDepth)
      RenderRoom(wall.NextRoom, WallDrawParams.ColLeft, WallDrawParams.ColRight);
    prev = cur;
  }
  --RoomDepth;
}
