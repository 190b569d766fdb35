#include <algorithm>
#include <bit>
#include <cstdint>

#include "assets/assets.h"
#include "render/render.h"
#include "render/rounding.h"
#include "render/span_run.h"
#include "render/span_setups.h"
#include "render/wall_draw.h"
#include "world/viewer.h"

namespace {

void Renew(const Renderer& r, SurfaceSetups& s, int16_t eyeHeight, float sinTerm, float cosTerm) {
  const Viewer& v = *r.TheViewer;
  const SurfaceKey key{eyeHeight,
                       __builtin_bit_cast(uint32_t, sinTerm),
                       __builtin_bit_cast(uint32_t, cosTerm),
                       v.Pitch,
                       v.PlayerX,
                       v.PlayerY,
                       r.TheAssets->ShadeTable,
                       r.WallDrawParams.Light,
                       r.WallDrawParams.SkyPage};
  if (key == s.Key) return;
  s.Key = key;
  ++s.Generation;
}

// A negative level means a row beyond the horizon or an eye beyond the
// surface; such runs are drawn at full brightness. The room's light shifts
// the level the distance gives.
int16_t SpanLevel(double q, int16_t eyeHeight, int16_t light) {
  int16_t level = eyeHeight == 0 ? int16_t{254} : Rnd16(q / eyeHeight);
  if (level < 0 || level > 254) level = 254;
  return LitLevel(level, light);
}

// q, the row's distance from the horizon d times 128 towards the surface's
// own side (sign): the classic screen's product wraps at 16 bits as its
// arithmetic does; a finer screen measures d in classic pixels.
double ShadeDistance(const ViewGeometry& g, int16_t d, int sign) {
  if (g.Detail == 1) return Wrap16(d * 128 * sign);
  return d * sign * g.ShadeScale;
}

// The steps and shade level of a row at distance d from the horizon, q being
// d * 128 towards the surface's own side.
RowSetup& StepsFor(RowSetup& r, const ViewGeometry& g, const uint8_t* shadeTable, uint64_t generation, int16_t d,
                   double q, int16_t eyeHeight, float sinTerm, float cosTerm, int16_t light) {
  r.Generation = generation;
  r.A = d == 0 ? int16_t{0} : Rnd16(static_cast<double>(sinTerm) * g.TexelGain / d);
  r.B = d == 0 ? int16_t{0} : Rnd16(static_cast<double>(cosTerm) * g.TexelGain / d);
  r.Shade = shadeTable + SpanLevel(q, eyeHeight, light) * 255;
  return r;
}

template <Surface S>
struct SurfaceOf;

// The ceiling: d = row - horizon + Pitch, start terms with the focal scale.
template <>
struct SurfaceOf<Surface::Ceiling> {
  static SurfaceSetups& Setups(Renderer& r) { return r.CeilingSetups; }
  static int16_t* Start(Renderer& r) { return r.CeilingSpanStart.data(); }
  static const uint8_t* Page(const Renderer& r) { return r.WallDrawParams.CeilingPage; }
  static PickCode Code(const Renderer& r) { return r.CeilingCode; }
  static void SetUp(const Renderer& r, RowSetup& s, int16_t row) {
    const WallDraw& p = r.WallDrawParams;
    const Viewer& v = *r.TheViewer;
    const ViewGeometry& g = r.Geometry;
    const int16_t d = Wrap16(row - g.HorizonRow + g.PitchRows(v.Pitch));
    StepsFor(s, g, r.TheAssets->ShadeTable, r.CeilingSetups.Generation, d, ShadeDistance(g, d, 1), p.CeilEyeHeight,
             p.CeilSinTerm, p.CeilCosTerm, p.Light);
    const int32_t unit = 1 << g.TexelShift;
    s.ConstV = Low16(g.FocalScale * s.B - unit * v.PlayerY);
    s.ConstU = Low16(g.FocalScale * s.A - unit * v.PlayerX);
  }
};

// The floor: d = horizon - row - Pitch, and the floor's own scale where the
// ceiling uses the focal scale: along the view direction its texture advances
// 320 / 290 times as fast as the world.
template <>
struct SurfaceOf<Surface::Floor> {
  static SurfaceSetups& Setups(Renderer& r) { return r.FloorSetups; }
  static int16_t* Start(Renderer& r) { return r.FloorSpanStart.data(); }
  static const uint8_t* Page(const Renderer& r) { return r.WallDrawParams.FloorPage; }
  static PickCode Code(const Renderer& r) { return r.FloorCode; }
  static void SetUp(const Renderer& r, RowSetup& s, int16_t row) {
    const WallDraw& p = r.WallDrawParams;
    const Viewer& v = *r.TheViewer;
    const ViewGeometry& g = r.Geometry;
    const int16_t d = Wrap16(g.HorizonRow - row - g.PitchRows(v.Pitch));
    StepsFor(s, g, r.TheAssets->ShadeTable, r.FloorSetups.Generation, d, ShadeDistance(g, d, -1), p.FloorEyeHeight,
             p.FloorSinTerm, p.FloorCosTerm, p.Light);
    const int32_t unit = 1 << g.TexelShift;
    s.ConstV = Low16(g.FloorScale * s.B + unit * v.PlayerY);
    s.ConstU = Low16(unit * v.PlayerX + g.FloorScale * s.A);
  }
};

// A sky: its page unshaded, each pixel by its direction from the eye alone,
// SkyTexelsPerAngle texels across for each angle unit of the view's turn (a
// full turn is a whole number of the page's widths), SkyStep 256ths of a
// texel a classic pixel across and down, its bottom row at the horizon.
constexpr int32_t SkyTexelsPerAngle = 2;
constexpr int32_t SkyStep = 72;

void DrawSkyRun(const Renderer& r, int16_t row, int16_t x0, int16_t col) {
  const ViewGeometry& g = r.Geometry;
  const Viewer& v = *r.TheViewer;
  const int32_t horizon = g.HorizonRow - g.PitchRows(v.Pitch);
  const int32_t up = (horizon - row) * SkyStep / g.Detail;
  const int32_t texV = std::clamp(63 - (up >> 8), 0, 63);
  const int32_t turn = int32_t{v.Angle} * SkyTexelsPerAngle * 256;
  const uint8_t* page = r.WallDrawParams.SkyPage;
  uint8_t* pixel = r.Store.At(x0, row);
  for (int32_t x = x0; x <= col; ++x, pixel += r.Store.ColStep) {
    const int32_t across = turn - (x - g.CentreX) * SkyStep / g.Detail;
    *pixel = page[((across >> 8) & 63) * 64 + texV];
  }
}

// Most runs are the single pixels of a pending range's boundary rows; they
// are drawn here without the run loop.
template <Surface S>
void DrawSpan(Renderer& r, int16_t row, int16_t col) {
  using Of = SurfaceOf<S>;
  int16_t* start = Of::Start(r);
  // Only the pixels of the renderer's strip: a pixel's texel is that of its
  // column, wherever the run began.
  const int16_t x0 = static_cast<int16_t>(std::max<int>(start[row], r.StripLeft));
  col = static_cast<int16_t>(std::min<int>(col, r.StripRight));
  start[row] = r.Geometry.NoSpan();
  // A row of another thread's band: its set-up, a cache of what the row's
  // own pixels need, is left to that thread.
  if (row < r.BandTop || row > r.BandBottom || x0 > col) return;
  if (S == Surface::Ceiling && r.WallDrawParams.SkyPage != nullptr) {
    DrawSkyRun(r, row, x0, col);
  } else {
    RowSetup& s = Of::Setups(r).Rows[row];
    if (s.Generation != Of::Setups(r).Generation) Of::SetUp(r, s, row);
    const int32_t centred = x0 - r.Geometry.CentreX;
    const uint16_t texV = Low16(centred * s.A + s.ConstV);
    const uint16_t texU = Low16(s.ConstU - centred * s.B);
    uint8_t* pixel = r.Store.At(x0, row);
    if (x0 == col)
      *pixel = s.Shade[Of::Page(r)[TexelOffset(texU, texV, r.Geometry.TexelShift)]];
    else
      DrawSpanRun({pixel, static_cast<int>(r.Store.ColStep), col - x0 + 1, texU, texV, static_cast<uint16_t>(s.A),
                   static_cast<uint16_t>(s.B), s.Shade, Of::Page(r), r.Geometry.TexelShift},
                  r.Path);
  }
  if (r.Picks != nullptr) std::fill_n(r.Picks->Row(row) + x0, col - x0 + 1, Of::Code(r));
}

}  // namespace

void PrepareSpans(Renderer& r) {
  const WallDraw& p = r.WallDrawParams;
  Renew(r, r.CeilingSetups, p.CeilEyeHeight, p.CeilSinTerm, p.CeilCosTerm);
  Renew(r, r.FloorSetups, p.FloorEyeHeight, p.FloorSinTerm, p.FloorCosTerm);
}

void DrawCeilingSpan(Renderer& r, int16_t row, int16_t col) { DrawSpan<Surface::Ceiling>(r, row, col); }
void DrawFloorSpan(Renderer& r, int16_t row, int16_t col) { DrawSpan<Surface::Floor>(r, row, col); }
