#include <bit>
#include <cstdint>

#include "assets/assets.h"
#include "platform/video.h"
#include "render/rounding.h"
#include "render/span_setups.h"
#include "render/texel_lanes.h"
#include "render/wall_draw.h"
#include "world/level.h"

SurfaceSetups CeilingSetups;
SurfaceSetups FloorSetups;

namespace {

void Renew(SurfaceSetups& s, int16_t eyeHeight, float sinTerm, float cosTerm) {
  const SurfaceKey key{eyeHeight, __builtin_bit_cast(uint32_t, sinTerm), __builtin_bit_cast(uint32_t, cosTerm),
                       Pitch, PlayerX, PlayerY, ShadeTable};
  if (key == s.Key) return;
  s.Key = key;
  ++s.Generation;
}

// A negative level means a row beyond the horizon or an eye beyond the
// surface; such runs are drawn at full brightness.
int16_t SpanLevel(int16_t q, int16_t eyeHeight) {
  if (eyeHeight == 0) return 254;
  const int16_t level = Rnd16(static_cast<double>(q) / eyeHeight);
  return level < 0 || level > 254 ? int16_t{254} : level;
}

// The steps and shade level of a row at distance d from the horizon, q being
// d * 128 towards the surface's own side.
RowSetup& StepsFor(RowSetup& r, uint64_t generation, int16_t d, int16_t q, int16_t eyeHeight, float sinTerm,
                   float cosTerm) {
  r.Generation = generation;
  r.A = d == 0 ? int16_t{0} : Rnd16(static_cast<double>(sinTerm) / d);
  r.B = d == 0 ? int16_t{0} : Rnd16(static_cast<double>(cosTerm) / d);
  r.Shade = ShadeTable + SpanLevel(q, eyeHeight) * 255;
  return r;
}

// One run in 8.8 fixed point: texel ((TexU >> 8) & 63) * 64 + ((TexV >> 8) & 63).
// Eight pixels at a time: their coordinates are eight 16-bit lanes that wrap
// exactly as the coordinates do, and only the two lookups stay scalar.
[[gnu::noinline]] void DrawRun(uint8_t* pixel, int count, uint16_t u, uint16_t v, const RowSetup& r,
                               const uint8_t* page) {
  const uint8_t* shade = r.Shade;
  const uint16_t a = static_cast<uint16_t>(r.A);
  const uint16_t b = static_cast<uint16_t>(r.B);
  TexelLanes lanesU = u - LaneNumbers * b;
  TexelLanes lanesV = v + LaneNumbers * a;
  if (count >= 8) {
    for (;;) {
      const TexelLanes texel = ((lanesU >> 2) & (63 * 64)) | ((lanesV >> 8) & 63);
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) pixel[k] = shade[page[texel[k]]];
      count -= 8;
      if (count <= 0) return;
      lanesU -= static_cast<uint16_t>(8 * b);
      lanesV += static_cast<uint16_t>(8 * a);
      pixel += 8;
      if (count < 8) {
        // The last block ends on the run's last pixel and repaints a few
        // pixels with the colours they already have.
        const int back = 8 - count;
        lanesU += static_cast<uint16_t>(back * b);
        lanesV -= static_cast<uint16_t>(back * a);
        pixel -= back;
        count = 8;
      }
    }
  }
  // A short run, unrolled.
  const TexelLanes texel = ((lanesU >> 2) & (63 * 64)) | ((lanesV >> 8) & 63);
#pragma GCC unroll 7
  for (int k = 0; k < 7; ++k) {
    if (k == count) break;
    pixel[k] = shade[page[texel[k]]];
  }
}

template <Surface S>
struct SurfaceOf;

// The ceiling: d = row - 85 + Pitch, start terms with 290.
template <>
struct SurfaceOf<Surface::Ceiling> : SurfaceRows<Surface::Ceiling> {
  static void SetUp(RowSetup& r, int16_t row) {
    const WallDraw& p = WallDrawParams;
    const int16_t d = Wrap16(row - 85 + Pitch);
    StepsFor(r, CeilingSetups.Generation, d, Wrap16(d * 128), p.CeilEyeHeight, p.CeilSinTerm, p.CeilCosTerm);
    r.ConstV = Low16(290 * r.B - 256 * PlayerY);
    r.ConstU = Low16(290 * r.A - 256 * PlayerX);
  }
};

// The floor: d = 85 - row - Pitch, and 320 where the ceiling uses 290: along
// the view direction its texture advances 320 / 290 times as fast as the world.
template <>
struct SurfaceOf<Surface::Floor> : SurfaceRows<Surface::Floor> {
  static void SetUp(RowSetup& r, int16_t row) {
    const WallDraw& p = WallDrawParams;
    const int16_t d = Wrap16(85 - row - Pitch);
    StepsFor(r, FloorSetups.Generation, d, Wrap16(d * -128), p.FloorEyeHeight, p.FloorSinTerm, p.FloorCosTerm);
    r.ConstV = Low16(320 * r.B + 256 * PlayerY);
    r.ConstU = Low16(256 * PlayerX + 320 * r.A);
  }
};

// Most runs are the single pixels of a pending range's boundary rows; they
// are drawn here without the run loop.
template <Surface S>
void DrawSpan(int16_t row, int16_t col) {
  using Of = SurfaceOf<S>;
  RowSetup& r = Of::Setups().Rows[row];
  if (r.Generation != Of::Setups().Generation) Of::SetUp(r, row);
  int16_t* start = Of::Start();
  const int16_t x0 = start[row];
  const int32_t X0 = x0 - 160;
  const uint16_t texV = Low16(X0 * r.A + r.ConstV);
  const uint16_t texU = Low16(r.ConstU - X0 * r.B);
  uint8_t* pixel = FrameBuffer + row * ScreenWidth + x0;
  if (x0 == col)
    *pixel = r.Shade[Of::Page()[TexelOffset(texU, texV)]];
  else
    DrawRun(pixel, col - x0 + 1, texU, texV, r, Of::Page());
  start[row] = NoSpan;
}

}  // namespace

void PrepareSpans() {
  const WallDraw& p = WallDrawParams;
  Renew(CeilingSetups, p.CeilEyeHeight, p.CeilSinTerm, p.CeilCosTerm);
  Renew(FloorSetups, p.FloorEyeHeight, p.FloorSinTerm, p.FloorCosTerm);
}

void DrawCeilingSpan(int16_t row, int16_t col) { DrawSpan<Surface::Ceiling>(row, col); }
void DrawFloorSpan(int16_t row, int16_t col) { DrawSpan<Surface::Floor>(row, col); }

void ResetSpans() {
  // Generation 0 marks rows never set up.
  CeilingSetups = FloorSetups = SurfaceSetups{};
  CeilingSetups.Generation = FloorSetups.Generation = 1;
}
