#include <cstdint>

#include "assets/assets.h"
#include "render/render.h"
#include "render/rounding.h"
#include "render/wall_draw.h"
#include "world/viewer.h"
#include "world/world.h"

namespace {

static_assert(MaxRoomDepth > MaxRooms, "a chain of every room of a level is drawn whole");

// t is the interpolation factor of a group of Lerp calls.
float Lerp(float a, float b, float t) {
  return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
}

// A vertex in view space; the +1.0 puts the centre of projection one unit
// behind the viewer, so the near plane passes through the viewer.
struct ViewPoint {
  float U;  // lateral
  float D;  // depth
};

ViewPoint Transform(const Renderer& r, float vx, float vy) {
  return {static_cast<float>(static_cast<double>(vy) * r.ViewSin + static_cast<double>(vx) * r.ViewCos),
          static_cast<float>(static_cast<double>(vy) * r.ViewCos - static_cast<double>(vx) * r.ViewSin + 1.0)};
}

float ScreenColumn(const ViewGeometry& g, float u, float d) {
  return static_cast<float>(static_cast<double>(u) / d * g.FocalScale + g.CentreX);
}

// Row offset from the horizon of a height h below the eye, at depth d.
float RowOffset(const ViewGeometry& g, int32_t h, float d) {
  return static_cast<float>(static_cast<double>(h) / d * g.FocalScale);
}

int32_t ScreenRow(const Renderer& r, float offset) {
  const ViewGeometry& g = r.Geometry;
  const double row = static_cast<double>(offset) + g.HorizonRow - g.PitchRows(r.TheViewer->Pitch);
  // A row of 40000 wraps to -25536 at detail 1, while finer screens keep it as 40000.
  return g.Detail == 1 ? Rnd16(row) : RndRow32(row);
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

// Step edges are projected only where the next room's floor is higher or its ceiling lower than
// this room's. Otherwise NFloor and NCeil stay unset, so read them only under their LowerStep and
// UpperStep flags.
WallEdges ProjectHeights(Renderer& r, const Room& room, const Wall& wall, float startD, float endD) {
  const ViewGeometry& g = r.Geometry;
  const int16_t PlayerZ = r.TheViewer->PlayerZ;
  WallEdges e;
  const int16_t eye = Wrap16(PlayerZ + 32);
  if (wall.NextRoom != 0) {
    const Room& next = r.TheWorld->Rooms[wall.NextRoom];
    if (next.Floor > room.Floor) {
      e.LowerStep = true;
      const int32_t h = eye - next.Floor;
      e.NFloor = {RowOffset(g, h, startD), RowOffset(g, h, endD)};
    }
    const int16_t nextCeiling = Wrap16(next.Floor + next.Height);
    if (int32_t{room.Floor} + room.Height > nextCeiling) {
      e.UpperStep = true;
      const int32_t h = eye - nextCeiling;
      e.NCeil = {RowOffset(g, h, startD), RowOffset(g, h, endD)};
    }
  }
  // Heights count downwards from the eye, so a ceiling above it gets a negative offset: PlayerZ 0,
  // floor 0 and height 128 give ef 32 and ec -96.
  const int32_t ef = int32_t{PlayerZ} - room.Floor + 32;
  const int32_t ec = ef - room.Height;
  e.Floor = {RowOffset(g, ef, startD), RowOffset(g, ef, endD)};
  e.Ceil = {RowOffset(g, ec, startD), RowOffset(g, ec, endD)};

  WallDraw& p = r.WallDrawParams;
  p.FloorEyeHeight = Wrap16(ef);
  p.FloorCosTerm = SurfaceTerm(p.FloorEyeHeight, r.ViewCos);
  p.FloorSinTerm = SurfaceTerm(p.FloorEyeHeight, r.ViewSin);
  p.CeilEyeHeight = Wrap16(ec);
  p.CeilCosTerm = SurfaceTerm(p.CeilEyeHeight, r.ViewCos);
  p.CeilSinTerm = SurfaceTerm(p.CeilEyeHeight, r.ViewSin);
  return e;
}

// Row offsets are proportional to 1/D, which is linear in screen x.
void ClipToWindow(WallEdges& e, float& x1, float& x2, int16_t left, int16_t right) {
  // t is the share of the wall's width that is kept, measured from the end that stays. With x1
  // -100, x2 300 and left 0, t is 0.75, so offsets of 80 at A and 40 at B make 70 the new A.
  if (left > x1) {
    const float t = static_cast<float>((static_cast<double>(x2) - left) / (static_cast<double>(x2) - x1));
    e.Ceil.A = Lerp(e.Ceil.B, e.Ceil.A, t);
    e.Floor.A = Lerp(e.Floor.B, e.Floor.A, t);
    if (e.LowerStep) e.NFloor.A = Lerp(e.NFloor.B, e.NFloor.A, t);
    if (e.UpperStep) e.NCeil.A = Lerp(e.NCeil.B, e.NCeil.A, t);
    x1 = left;
  }
  // When both sides are cut, this starts from the x1 and A offsets the left cut has just moved, so
  // those must change together.
  if (right < x2) {
    const float t = static_cast<float>((static_cast<double>(right) - x1) / (static_cast<double>(x2) - x1));
    e.Ceil.B = Lerp(e.Ceil.A, e.Ceil.B, t);
    e.Floor.B = Lerp(e.Floor.A, e.Floor.B, t);
    if (e.LowerStep) e.NFloor.B = Lerp(e.NFloor.A, e.NFloor.B, t);
    if (e.UpperStep) e.NCeil.B = Lerp(e.NCeil.A, e.NCeil.B, t);
    x2 = right;
  }
}

// Always from the unclipped end points, so clipping never moves the texture.
void SetTextureMapping(Renderer& r, ViewPoint prev, ViewPoint cur, int16_t length) {
  WallDraw& p = r.WallDrawParams;
  const double focal = r.Geometry.FocalScale;
  const float l = length;
  // A point a fraction s along the wall projects to c = focal * U / D columns from CentreX. Solved
  // for s and multiplied by the length, that gives u = (UNum0 + c * UNumStep) / (UDen0 + c *
  // UDenStep); the depth is focal * DepthNum over the same denominator. With focal 100, prev (0,
  // 2), cur (2, 2) and length 64, c = 50 gives 6400 / 200 = 32, the wall's middle.
  p.UNum0 = static_cast<float>(-static_cast<double>(l) * (focal * prev.U));
  p.DepthNum = static_cast<float>(static_cast<double>(cur.U) * prev.D - static_cast<double>(cur.D) * prev.U);
  p.UDen0 = static_cast<float>((static_cast<double>(cur.U) - prev.U) * focal);
  p.UNumStep = static_cast<float>(static_cast<double>(l) * prev.D);
  p.UDenStep = static_cast<float>(static_cast<double>(prev.D) - cur.D);
}

void SetRows(Renderer& r, const Room& room, const Wall& wall, const WallEdges& e) {
  WallDraw& p = r.WallDrawParams;
  p.CeilRowLeft = ScreenRow(r, e.Ceil.A);
  p.CeilRowRight = ScreenRow(r, e.Ceil.B);
  p.FloorRowLeft = ScreenRow(r, e.Floor.A);
  p.FloorRowRight = ScreenRow(r, e.Floor.B);
  if (wall.NextRoom == 0) {
    p.IsPortal = 0;
    p.PortalFlags = 0;
    p.UpperRowLeft = p.LowerRowLeft = p.FloorRowLeft;
    p.UpperRowRight = p.LowerRowRight = p.FloorRowRight;
    return;
  }
  p.IsPortal = 1;
  p.PortalFlags = r.TheWorld->Rooms[wall.NextRoom].Flags | room.Flags;
  if (e.UpperStep) {
    p.UpperRowLeft = ScreenRow(r, e.NCeil.A);
    p.UpperRowRight = ScreenRow(r, e.NCeil.B);
  } else {
    p.UpperRowLeft = p.CeilRowLeft;
    p.UpperRowRight = p.CeilRowRight;
  }
  if (e.LowerStep) {
    p.LowerRowLeft = ScreenRow(r, e.NFloor.A);
    p.LowerRowRight = ScreenRow(r, e.NFloor.B);
  } else {
    p.LowerRowLeft = p.FloorRowLeft;
    p.LowerRowRight = p.FloorRowRight;
  }
}

// Draws the wall from prev to cur if it faces the viewer and meets the
// window; returns true when it was drawn.
bool DrawWall(Renderer& r, int16_t roomNumber, int wallIndex, ViewPoint prev, ViewPoint cur, int16_t left,
              int16_t right) {
  const Room& room = r.TheWorld->Rooms[roomNumber];
  const RoomLook& look = r.TheWorld->Looks[roomNumber];
  const Wall& wall = r.TheWorld->Walls[wallIndex];
  if (prev.D < 1.0f && cur.D < 1.0f) return false;
  ViewPoint start = prev;
  ViewPoint end = cur;
  if (prev.D < 1.0f) {
    const float t = static_cast<float>((static_cast<double>(cur.D) - 1.0) / (static_cast<double>(cur.D) - prev.D));
    start = {Lerp(cur.U, prev.U, t), 1.0f};
  }
  if (cur.D < 1.0f) {
    const float t = static_cast<float>((static_cast<double>(prev.D) - 1.0) / (static_cast<double>(prev.D) - cur.D));
    end = {Lerp(prev.U, cur.U, t), 1.0f};
  }
  float x1 = ScreenColumn(r.Geometry, start.U, start.D);
  float x2 = ScreenColumn(r.Geometry, end.U, end.D);
  // Seen from behind or edge-on, or wholly beside the window.
  if (!(x1 < x2 && x1 <= right && x2 >= left)) return false;

  WallEdges edges = ProjectHeights(r, room, wall, start.D, end.D);
  ClipToWindow(edges, x1, x2, left, right);

  WallDraw& p = r.WallDrawParams;
  const Assets& assets = *r.TheAssets;
  p.ColLeft = Rnd16(x1);
  p.ColRight = Rnd16(x2);
  p.CeilingPage = TexturePageOf(assets, room.CeilingTexture);
  p.WallPage = TexturePageOf(assets, wall.Texture);
  p.FloorPage = TexturePageOf(assets, room.FloorTexture);
  p.SkyPage = look.Sky != 0 ? TexturePageOf(assets, look.Sky) : nullptr;
  p.Light = look.Light;
  SetTextureMapping(r, prev, cur, wall.Length);
  SetRows(r, room, wall, edges);
  if (DrawWallColumns(r) && r.Seen != nullptr) r.Seen->set(static_cast<size_t>(wallIndex));
  return true;
}

}  // namespace

void RenderRoom(Renderer& r, int16_t roomNumber, int16_t left, int16_t right) {
  const World& world = *r.TheWorld;
  const Viewer& viewer = *r.TheViewer;
  r.RoomsDrawn = Wrap16(r.RoomsDrawn + 1);
  ++r.RoomDepth;
  KeepThingWindow(r, roomNumber, left, right);
  const Room& room = world.Rooms[roomNumber];
  float vx = static_cast<float>(int32_t{room.X} - viewer.PlayerX);
  float vy = static_cast<float>(int32_t{viewer.PlayerY} - room.Y);
  ViewPoint prev = Transform(r, vx, vy);
  const int first = room.FirstWall & 0xFF;
  const int last = room.LastWall & 0xFF;
  for (int i = first; i <= last; ++i) {
    const Wall& wall = world.Walls[i];
    vx = static_cast<float>(static_cast<double>(vx) + wall.DX);
    vy = static_cast<float>(static_cast<double>(vy) - wall.DY);
    const ViewPoint cur = Transform(r, vx, vy);
    if (r.Picks != nullptr) {
      r.WallCode = PickCodeOf(PickKind::Wall, roomNumber, i - first + 1);
      r.FloorCode = PickCodeOf(PickKind::Floor, roomNumber, 0);
      r.CeilingCode = PickCodeOf(PickKind::Ceiling, roomNumber, 0);
    }
    // The column range is read before the recursion refills WallDrawParams.
    if (DrawWall(r, roomNumber, i, prev, cur, left, right) && wall.NextRoom != 0 && r.RoomDepth < MaxRoomDepth)
      RenderRoom(r, wall.NextRoom, r.WallDrawParams.ColLeft, r.WallDrawParams.ColRight);
    prev = cur;
  }
  --r.RoomDepth;
}
