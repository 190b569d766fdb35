// A literal transcription of the renderer, loop for loop and formula for
// formula, with plain library rounding and no shortcuts: the baseline of the
// renderer benchmark and the yardstick that the engine's frames must equal
// byte for byte. It keeps state of its own (a State the caller holds) and
// touches only the frame it is given and the viewer's falling state.
#pragma once
#include <cmath>
#include <cstdint>

#include "assets/assets.h"
#include "platform/angle_trig.h"
#include "platform/video.h"
#include "world/movement.h"
#include "world/viewer.h"
#include "world/world.h"

// The benchmark compiles it once more per optimisation level, each copy in a
// namespace of its own.
#ifndef LITERAL_RENDER_NAMESPACE
#define LITERAL_RENDER_NAMESPACE literal_render
#endif

namespace LITERAL_RENDER_NAMESPACE {

// Rounds with the current rounding mode, by default to nearest with ties to even: 2.5 gives 2 and
// 3.5 gives 4. NaN, infinities and values outside the 64-bit range give 0, since casting them
// would be undefined; a zero divisor in the callers therefore ends as 0. The upper test is >=
// because 2^63 is a double but not an int64_t.
inline int64_t rnd(double x) {
  if (std::isnan(x) || x < -9223372036854775808.0 || x >= 9223372036854775808.0) return 0;
  return static_cast<int64_t>(std::nearbyint(x));
}
// Keeps the low 16 bits and reads them as signed, so 32768 becomes -32768. Rows, heights and steps
// must wrap here exactly as in the engine for the frames to match.
inline int16_t low16(int64_t x) { return static_cast<int16_t>(static_cast<uint16_t>(x)); }

struct State {
  float ViewSin = 0, ViewCos = 0;
  int16_t TopClip[320] = {};
  int16_t BottomClip[320] = {};
  int16_t RoomsDrawn = 0;
  int Depth = 0;
  float t = 0;
  // WallDrawParams
  int16_t ColLeft = 0, ColRight = 0, CeilRowLeft = 0, CeilRowRight = 0, UpperRowLeft = 0, UpperRowRight = 0,
          LowerRowLeft = 0, LowerRowRight = 0, FloorRowLeft = 0, FloorRowRight = 0;
  uint8_t PortalFlags = 0, IsPortal = 0;
  const uint8_t* CeilingPage = nullptr;
  const uint8_t* WallPage = nullptr;
  const uint8_t* FloorPage = nullptr;
  float UNum0 = 0, DepthNum = 0, UDen0 = 0, UNumStep = 0, UDenStep = 0;
  int16_t FloorEyeHeight = 0;
  float FloorCosTerm = 0, FloorSinTerm = 0;
  int16_t CeilEyeHeight = 0;
  float CeilCosTerm = 0, CeilSinTerm = 0;
  // wall columns
  float UNum = 0, UDen = 0;
  // Rows with runs still open, per surface (0 ceiling, 1 floor). A top of -1 means that none are
  // pending, and the bottom then has no meaning.
  int16_t PendTop[2] = {-1, -1}, PendBottom[2] = {0, 0};
  // Column where each row's open run began, or 320 once the run is drawn. Rows go up to 155, the
  // limit to which DrawWallColumns clamps before adding any.
  int16_t SpanStart[2][156] = {};
  int64_t PixelWrites = 0;  // frame-buffer stores, overdraw included
  // What the frame being drawn reads and where it goes: set by RenderFrame.
  const World* TheWorld = nullptr;
  Viewer* TheViewer = nullptr;
  const Assets* TheAssets = nullptr;
  uint8_t* FrameBuffer = nullptr;  // 320 x 200
};

inline float Lerp(const State& s, float a, float b) {
  return static_cast<float>(static_cast<double>(a) +
                            (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(s.t));
}

// surface 0 = ceiling, 1 = floor
inline void DrawSpan(State& s, int surface, int16_t row, int16_t col) {
  int16_t d, x0;
  int16_t A = 0, B = 0;
  uint16_t texU, texV;
  int16_t level;
  const int16_t E = surface == 0 ? s.CeilEyeHeight : s.FloorEyeHeight;
  const float sinTerm = surface == 0 ? s.CeilSinTerm : s.FloorSinTerm;
  const float cosTerm = surface == 0 ? s.CeilCosTerm : s.FloorCosTerm;
  const uint8_t* page = surface == 0 ? s.CeilingPage : s.FloorPage;
  if (surface == 0)
    d = low16(row - 85 + s.TheViewer->Pitch);
  else
    d = low16(85 - row - s.TheViewer->Pitch);
  x0 = s.SpanStart[surface][row];
  const int16_t X0 = low16(x0 - 160);
  if (d != 0) {
    A = low16(rnd(static_cast<double>(sinTerm) / static_cast<double>(d)));
    B = low16(rnd(static_cast<double>(cosTerm) / static_cast<double>(d)));
    if (surface == 0) {
      texV = static_cast<uint16_t>(X0 * A + 290 * B - 256 * s.TheViewer->PlayerY);
      texU = static_cast<uint16_t>(290 * A - 256 * s.TheViewer->PlayerX - X0 * B);
    } else {
      texV = static_cast<uint16_t>(X0 * A + 320 * B + 256 * s.TheViewer->PlayerY);
      texU = static_cast<uint16_t>(256 * s.TheViewer->PlayerX + 320 * A - X0 * B);
    }
  } else {
    texV = static_cast<uint16_t>(surface == 0 ? -256 * s.TheViewer->PlayerY : 256 * s.TheViewer->PlayerY);
    texU = static_cast<uint16_t>(surface == 0 ? -256 * s.TheViewer->PlayerX : 256 * s.TheViewer->PlayerX);
  }
  if (E == 0) {
    level = 254;
  } else {
    const int16_t q = low16(surface == 0 ? d * 128 : d * -128);
    level = low16(rnd(static_cast<double>(q) / static_cast<double>(E)));
    if (level < 0) level = 254;
    if (level > 254) level = 254;
  }
  s.PixelWrites += col - x0 + 1;
  for (int x = x0; x <= col; ++x) {
    s.FrameBuffer[row * 320 + x] =
        s.TheAssets->ShadeTable[level * 255 + page[((texU >> 8) & 63) * 64 + ((texV >> 8) & 63)]];
    texV = static_cast<uint16_t>(texV + A);
    texU = static_cast<uint16_t>(texU - B);
  }
  s.SpanStart[surface][row] = 320;
}

// Turns the column ranges y1..y2 of a surface into horizontal runs by comparing each with the
// previous column's range. Rows that join are opened, rows that leave are drawn, and the rest stay
// open. The caller must pass y1 < y2 within 15..155.
inline void AddPendingRows(State& s, int surface, int16_t y1, int16_t y2, int16_t col) {
  int16_t& Top = s.PendTop[surface];
  int16_t& Bottom = s.PendBottom[surface];
  int16_t* Start = s.SpanStart[surface];
  // With nothing pending, an empty range at y1 makes the opening loops below cover all of y1..y2,
  // so no stale start column is read.
  if (Top < 0) {
    Top = y1;
    Bottom = y1;
  }
  // Opening comes before drawing. Bounds are inclusive, so an edge row that does not move is
  // reopened and drawn one pixel at a time. From 15..40 to 15..30 at column 60, row 15 restarts
  // and is drawn at 60, then rows 30 to 40 are drawn up to 60.
  for (int r = y1; r <= Top; ++r) Start[r] = col;
  for (int r = Bottom; r <= y2; ++r) Start[r] = col;
  for (int r = Top; r <= y1; ++r)
    if (Start[r] <= col) DrawSpan(s, surface, static_cast<int16_t>(r), col);
  for (int r = y2; r <= Bottom; ++r)
    if (Start[r] <= col) DrawSpan(s, surface, static_cast<int16_t>(r), col);
  Top = y1;
  Bottom = y2;
}

// Draws every run still open, up to and including col, and leaves nothing pending. Calling it
// again is harmless, as the top is then negative.
inline void FlushSpans(State& s, int surface, int16_t col) {
  if (s.PendTop[surface] >= 0) {
    for (int r = s.PendTop[surface]; r <= s.PendBottom[surface]; ++r)
      if (s.SpanStart[surface][r] <= col) DrawSpan(s, surface, static_cast<int16_t>(r), col);
  }
  s.PendTop[surface] = -1;
}

inline void DrawWallSlice(State& s, int16_t col, int16_t y1, int16_t y2, int16_t anchor) {
  const int16_t u = static_cast<int16_t>(rnd(static_cast<double>(s.UNum) / static_cast<double>(s.UDen)) & 63);
  const uint16_t vstep =
      static_cast<uint16_t>(rnd(256.0 * static_cast<double>(s.DepthNum) / static_cast<double>(s.UDen)));
  int16_t level = low16(rnd(128.0 * static_cast<double>(s.UDen) / static_cast<double>(s.DepthNum)));
  if (level < 0) level = 0;
  if (level > 254) level = 254;
  uint16_t v = static_cast<uint16_t>(static_cast<uint32_t>(vstep) * static_cast<uint32_t>(y1 - anchor));
  s.PixelWrites += y2 - y1 + 1;
  for (int y = y1; y <= y2; ++y) {
    s.FrameBuffer[y * 320 + col] = s.TheAssets->ShadeTable[level * 255 + s.WallPage[u * 64 + ((v >> 8) & 63)]];
    v = static_cast<uint16_t>(v + vstep);
  }
}

inline void DrawWallColumns(State& s) {
  if (s.ColRight <= s.ColLeft) return;
  const double n = s.ColRight - s.ColLeft;
  // The difference of two 16-bit rows is 16-bit and wraps.
  float ceilY = s.CeilRowLeft, upperY = s.UpperRowLeft, lowerY = s.LowerRowLeft, floorY = s.FloorRowLeft;
  const float ceilStep = static_cast<float>(low16(s.CeilRowRight - s.CeilRowLeft) / n);
  const float upperStep = static_cast<float>(low16(s.UpperRowRight - s.UpperRowLeft) / n);
  const float lowerStep = static_cast<float>(low16(s.LowerRowRight - s.LowerRowLeft) / n);
  const float floorStep = static_cast<float>(low16(s.FloorRowRight - s.FloorRowLeft) / n);
  s.UNum = static_cast<float>(static_cast<double>(s.ColLeft - 160) * static_cast<double>(s.UNumStep) +
                              static_cast<double>(s.UNum0));
  s.UDen = static_cast<float>(static_cast<double>(s.ColLeft - 160) * static_cast<double>(s.UDenStep) +
                              static_cast<double>(s.UDen0));
  s.PendTop[0] = -1;
  s.PendTop[1] = -1;
  for (int16_t col = s.ColLeft; col <= s.ColRight; ++col) {
    int16_t top = s.TopClip[col];
    int16_t bot = s.BottomClip[col];
    if (top >= bot) {
      FlushSpans(s, 0, col);
      FlushSpans(s, 1, col);
    } else {
      if (static_cast<double>(top) < static_cast<double>(ceilY)) {
        int16_t y1 = top;
        int16_t y2 = low16(rnd(ceilY));
        top = low16(y2 + 1);
        s.TopClip[col] = top;
        if (bot < y2) y2 = bot;
        if (y1 < 15) y1 = 15;
        if (y2 > 155) y2 = 155;
        if (y1 < y2) AddPendingRows(s, 0, y1, y2, col);
      } else {
        FlushSpans(s, 0, col);
      }
      if (static_cast<double>(bot) > static_cast<double>(floorY)) {
        int16_t y1 = low16(rnd(floorY));
        int16_t y2 = bot;
        bot = low16(y1 - 1);
        s.BottomClip[col] = bot;
        if (y1 < top) y1 = top;
        if (y1 < 15) y1 = 15;
        if (y2 > 155) y2 = 155;
        if (y1 < y2) AddPendingRows(s, 1, y1, y2, col);
      } else {
        FlushSpans(s, 1, col);
      }
      if (ceilY < upperY) {
        const int16_t ya = low16(rnd(ceilY));
        const int16_t yb = low16(rnd(upperY));
        int16_t y1 = top > ya ? top : ya;
        int16_t y2 = bot < yb ? bot : yb;
        if (yb >= top) {
          top = low16(yb + 1);
          s.TopClip[col] = top;
        }
        if (y1 < 15) y1 = 15;
        if (y2 > 155) y2 = 155;
        if (y1 < y2) DrawWallSlice(s, col, y1, y2, (s.IsPortal == 1 && s.PortalFlags == 1) ? yb : ya);
      }
      if (lowerY < floorY) {
        const int16_t ya = low16(rnd(lowerY));
        const int16_t yb = low16(rnd(floorY));
        int16_t y1 = top > ya ? top : ya;
        int16_t y2 = bot < yb ? bot : yb;
        if (ya <= bot) {
          bot = low16(ya - 1);
          s.BottomClip[col] = bot;
        }
        if (y1 < 15) y1 = 15;
        if (y2 > 155) y2 = 155;
        if (y1 < y2) DrawWallSlice(s, col, y1, y2, ya);
      }
    }
    ceilY = static_cast<float>(static_cast<double>(ceilY) + ceilStep);
    upperY = static_cast<float>(static_cast<double>(upperY) + upperStep);
    lowerY = static_cast<float>(static_cast<double>(lowerY) + lowerStep);
    floorY = static_cast<float>(static_cast<double>(floorY) + floorStep);
    s.UNum = static_cast<float>(static_cast<double>(s.UNum) + s.UNumStep);
    s.UDen = static_cast<float>(static_cast<double>(s.UDen) + s.UDenStep);
  }
  FlushSpans(s, 0, s.ColRight);
  FlushSpans(s, 1, s.ColRight);
}

inline void RenderRoom(State& s, int16_t room, int16_t left, int16_t right) {
  s.RoomsDrawn = low16(s.RoomsDrawn + 1);
  ++s.Depth;
  const Room& R = s.TheWorld->Rooms[room];
  const int16_t F = R.Floor, H = R.Height;
  const uint8_t G = R.Flags;
  float vx = static_cast<float>(static_cast<int32_t>(R.X) - s.TheViewer->PlayerX);
  float vy = static_cast<float>(s.TheViewer->PlayerY - static_cast<int32_t>(R.Y));
  float prevU = static_cast<float>(static_cast<double>(vy) * s.ViewSin + static_cast<double>(vx) * s.ViewCos);
  float prevD = static_cast<float>(static_cast<double>(vy) * s.ViewCos - static_cast<double>(vx) * s.ViewSin + 1.0);
  const uint8_t first = static_cast<uint8_t>(R.FirstWall & 0xFF);
  const uint8_t last = static_cast<uint8_t>(R.LastWall & 0xFF);
  for (int i = first; i <= last; ++i) {
    const Wall& W = s.TheWorld->Walls[i];
    vx = static_cast<float>(static_cast<double>(vx) + W.DX);
    vy = static_cast<float>(static_cast<double>(vy) - W.DY);
    const float curU = static_cast<float>(static_cast<double>(vy) * s.ViewSin + static_cast<double>(vx) * s.ViewCos);
    const float curD =
        static_cast<float>(static_cast<double>(vy) * s.ViewCos - static_cast<double>(vx) * s.ViewSin + 1.0);
    if (!(prevD < 1.0f && curD < 1.0f)) {
      float startU, startD, endU, endD;
      if (prevD < 1.0f) {
        s.t = static_cast<float>((static_cast<double>(curD) - 1.0) /
                                 (static_cast<double>(curD) - static_cast<double>(prevD)));
        startU = Lerp(s, curU, prevU);
        startD = 1.0f;
      } else {
        startU = prevU;
        startD = prevD;
      }
      if (curD < 1.0f) {
        s.t = static_cast<float>((static_cast<double>(prevD) - 1.0) /
                                 (static_cast<double>(prevD) - static_cast<double>(curD)));
        endU = Lerp(s, prevU, curU);
        endD = 1.0f;
      } else {
        endU = curU;
        endD = curD;
      }
      float X1 = static_cast<float>(static_cast<double>(startU) / startD * 290.0 + 160.0);
      float X2 = static_cast<float>(static_cast<double>(endU) / endD * 290.0 + 160.0);
      if (X1 < X2 && X1 <= right && X2 >= left) {
        const uint8_t N = W.NextRoom;
        bool lower = false, upper = false;
        float nFloorA = 0, nFloorB = 0, nCeilA = 0, nCeilB = 0;
        uint8_t GN = 0;
        if (N != 0) {
          const int16_t FN = s.TheWorld->Rooms[N].Floor, HN = s.TheWorld->Rooms[N].Height;
          GN = s.TheWorld->Rooms[N].Flags;
          if (FN > F) {
            lower = true;
            const int32_t h = low16(s.TheViewer->PlayerZ + 32) - FN;
            nFloorA = static_cast<float>(h / static_cast<double>(startD) * 290.0);
            nFloorB = static_cast<float>(h / static_cast<double>(endD) * 290.0);
          }
          if (static_cast<int32_t>(F) + H > low16(FN + HN)) {
            upper = true;
            const int32_t h = low16(s.TheViewer->PlayerZ + 32) - low16(FN + HN);
            nCeilA = static_cast<float>(h / static_cast<double>(startD) * 290.0);
            nCeilB = static_cast<float>(h / static_cast<double>(endD) * 290.0);
          }
        }
        const int32_t ef = static_cast<int32_t>(s.TheViewer->PlayerZ) - F + 32;
        float floorA = static_cast<float>(ef / static_cast<double>(startD) * 290.0);
        float floorB = static_cast<float>(ef / static_cast<double>(endD) * 290.0);
        s.FloorEyeHeight = low16(ef);
        s.FloorCosTerm = static_cast<float>(static_cast<double>(s.FloorEyeHeight) * s.ViewCos * 256.0);
        s.FloorSinTerm = static_cast<float>(static_cast<double>(s.FloorEyeHeight) * s.ViewSin * 256.0);
        const int32_t ec = ef - H;
        s.CeilEyeHeight = low16(ec);
        s.CeilCosTerm = static_cast<float>(static_cast<double>(s.CeilEyeHeight) * s.ViewCos * 256.0);
        s.CeilSinTerm = static_cast<float>(static_cast<double>(s.CeilEyeHeight) * s.ViewSin * 256.0);
        float ceilA = static_cast<float>(ec / static_cast<double>(startD) * 290.0);
        float ceilB = static_cast<float>(ec / static_cast<double>(endD) * 290.0);
        if (left > X1) {
          s.t = static_cast<float>((static_cast<double>(X2) - left) /
                                   (static_cast<double>(X2) - static_cast<double>(X1)));
          ceilA = Lerp(s, ceilB, ceilA);
          floorA = Lerp(s, floorB, floorA);
          if (lower) nFloorA = Lerp(s, nFloorB, nFloorA);
          if (upper) nCeilA = Lerp(s, nCeilB, nCeilA);
          X1 = left;
        }
        if (right < X2) {
          s.t = static_cast<float>((static_cast<double>(right) - X1) /
                                   (static_cast<double>(X2) - static_cast<double>(X1)));
          ceilB = Lerp(s, ceilA, ceilB);
          floorB = Lerp(s, floorA, floorB);
          if (lower) nFloorB = Lerp(s, nFloorA, nFloorB);
          if (upper) nCeilB = Lerp(s, nCeilA, nCeilB);
          X2 = right;
        }
        s.ColLeft = low16(rnd(X1));
        s.ColRight = low16(rnd(X2));
        s.CeilingPage = s.TheAssets->TexturePages[R.CeilingTexture - 1];
        s.WallPage = s.TheAssets->TexturePages[W.Texture - 1];
        s.FloorPage = s.TheAssets->TexturePages[R.FloorTexture - 1];
        const float L = static_cast<float>(W.Length);
        s.UNum0 = static_cast<float>(-static_cast<double>(L) * (290.0 * static_cast<double>(prevU)));
        s.DepthNum = static_cast<float>(static_cast<double>(curU) * prevD - static_cast<double>(curD) * prevU);
        s.UDen0 = static_cast<float>((static_cast<double>(curU) - prevU) * 290.0);
        s.UNumStep = static_cast<float>(static_cast<double>(L) * prevD);
        s.UDenStep = static_cast<float>(static_cast<double>(prevD) - curD);
        s.CeilRowLeft = low16(rnd(static_cast<double>(ceilA) + 85 - s.TheViewer->Pitch));
        s.CeilRowRight = low16(rnd(static_cast<double>(ceilB) + 85 - s.TheViewer->Pitch));
        s.FloorRowLeft = low16(rnd(static_cast<double>(floorA) + 85 - s.TheViewer->Pitch));
        s.FloorRowRight = low16(rnd(static_cast<double>(floorB) + 85 - s.TheViewer->Pitch));
        if (N == 0) {
          s.IsPortal = 0;
          s.PortalFlags = 0;
          s.UpperRowLeft = s.FloorRowLeft;
          s.UpperRowRight = s.FloorRowRight;
          s.LowerRowLeft = s.FloorRowLeft;
          s.LowerRowRight = s.FloorRowRight;
        } else {
          s.IsPortal = 1;
          s.PortalFlags = GN | G;
          s.UpperRowLeft = upper ? low16(rnd(static_cast<double>(nCeilA) + 85 - s.TheViewer->Pitch)) : s.CeilRowLeft;
          s.UpperRowRight = upper ? low16(rnd(static_cast<double>(nCeilB) + 85 - s.TheViewer->Pitch)) : s.CeilRowRight;
          s.LowerRowLeft = lower ? low16(rnd(static_cast<double>(nFloorA) + 85 - s.TheViewer->Pitch)) : s.FloorRowLeft;
          s.LowerRowRight =
              lower ? low16(rnd(static_cast<double>(nFloorB) + 85 - s.TheViewer->Pitch)) : s.FloorRowRight;
        }
        DrawWallColumns(s);
        // The engine's safeguard against portals in a circle, above the 255
        // rooms that a level can chain along one line of sight.
        if (N != 0 && s.Depth < 256) RenderRoom(s, N, s.ColLeft, s.ColRight);
      }
    }
    prevU = curU;
    prevD = curD;
  }
  --s.Depth;
}

// Draws one frame into a 320 x 200 buffer. The viewer's current room must be a valid index into
// the world's rooms.
inline void RenderFrame(State& s, const World& world, Viewer& viewer, const Assets& assets, uint8_t* frameBuffer) {
  s.TheWorld = &world;
  s.TheViewer = &viewer;
  s.TheAssets = &assets;
  s.FrameBuffer = frameBuffer;
  s.RoomsDrawn = 0;
  // Reopens columns 0 to 304 only. Column 305 keeps its initial zeros and so stays closed,
  // although walls are walked up to it.
  for (int i = 0; i < 305; ++i) {
    s.TopClip[i] = 15;
    s.BottomClip[i] = 155;
  }
  // The trigonometry is checked against the extended arithmetic on its own.
  const AngleSineCosine view = SineCosineOfAngle(viewer.Angle);
  s.ViewSin = static_cast<float>(view.Sin);
  s.ViewCos = static_cast<float>(view.Cos);
  // Applies this frame's fall before any height is read. A caller must not apply it as well, or
  // the viewer falls twice.
  ApplyGravity(world, viewer);
  RenderRoom(s, viewer.CurrentRoom, 15, 305);
}

}  // namespace LITERAL_RENDER_NAMESPACE
