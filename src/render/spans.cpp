#include <bit>
#include <cstdint>

#include "assets/assets.h"
#include "platform/video.h"
#include "render/rounding.h"
#include "render/wall_draw.h"
#include "world/level.h"

namespace {

// The per-pixel steps and the shade level of a row's run depend only on the
// row's distance from the horizon and on the room's eye height and view
// terms. The boundary rows of a pending range are drawn again in every column
// of a wall, so each row keeps the last set-up it computed.
struct RunSetup {
  bool Valid;
  int16_t D;
  int16_t EyeHeight;
  uint32_t SinTerm;  // bit patterns of the singles
  uint32_t CosTerm;
  int16_t A;
  int16_t B;
  int16_t Level;
};

RunSetup CeilingSetups[SpanRows];
RunSetup FloorSetups[SpanRows];

// A negative level means a row beyond the horizon or an eye beyond the
// surface; such runs are drawn at full brightness.
int16_t SpanLevel(int16_t q, int16_t eyeHeight) {
  if (eyeHeight == 0) return 254;
  const int16_t level = Rnd16(static_cast<double>(q) / eyeHeight);
  return level < 0 || level > 254 ? int16_t{254} : level;
}

const RunSetup& SetupFor(RunSetup& s, int16_t d, int16_t eyeHeight, float sinTerm, float cosTerm,
                         int16_t q) {
  const uint32_t sinBits = std::bit_cast<uint32_t>(sinTerm);
  const uint32_t cosBits = std::bit_cast<uint32_t>(cosTerm);
  if (s.Valid && s.D == d && s.EyeHeight == eyeHeight && s.SinTerm == sinBits && s.CosTerm == cosBits)
    return s;
  s = {true, d, eyeHeight, sinBits, cosBits, 0, 0, SpanLevel(q, eyeHeight)};
  if (d != 0) {
    s.A = Rnd16(static_cast<double>(sinTerm) / d);
    s.B = Rnd16(static_cast<double>(cosTerm) / d);
  }
  return s;
}

// One run in 8.8 fixed point: texel ((TexU >> 8) & 63) * 64 + ((TexV >> 8) & 63).
void DrawRun(int16_t row, int16_t x0, int16_t col, uint16_t texU, uint16_t texV, const RunSetup& s,
             const uint8_t* page) {
  const uint8_t* shade = ShadeTable + s.Level * 255;
  const uint16_t a = static_cast<uint16_t>(s.A);
  const uint16_t b = static_cast<uint16_t>(s.B);
  uint8_t* pixel = FrameBuffer + row * ScreenWidth;
  for (int x = x0; x <= col; ++x) {
    pixel[x] = shade[page[((texU >> 8) & 63) * 64 + ((texV >> 8) & 63)]];
    texV = static_cast<uint16_t>(texV + a);
    texU = static_cast<uint16_t>(texU - b);
  }
}

uint16_t Low16(int32_t x) { return static_cast<uint16_t>(static_cast<uint32_t>(x)); }

}  // namespace

void DrawCeilingSpan(int16_t row, int16_t col) {
  const WallDraw& p = WallDrawParams;
  const int16_t d = Wrap16(row - 85 + Pitch);
  const int16_t x0 = CeilingSpanStart[row];
  const int32_t X0 = x0 - 160;
  const RunSetup& s =
      SetupFor(CeilingSetups[row], d, p.CeilEyeHeight, p.CeilSinTerm, p.CeilCosTerm, Wrap16(d * 128));
  const uint16_t texV = Low16(X0 * s.A + 290 * s.B - 256 * PlayerY);
  const uint16_t texU = Low16(290 * s.A - 256 * PlayerX - X0 * s.B);
  DrawRun(row, x0, col, texU, texV, s, p.CeilingPage);
  CeilingSpanStart[row] = NoSpan;
}

// The floor's start terms use 320 where the ceiling's use 290: along the view
// direction its texture advances 320 / 290 times as fast as the world.
void DrawFloorSpan(int16_t row, int16_t col) {
  const WallDraw& p = WallDrawParams;
  const int16_t d = Wrap16(85 - row - Pitch);
  const int16_t x0 = FloorSpanStart[row];
  const int32_t X0 = x0 - 160;
  const RunSetup& s =
      SetupFor(FloorSetups[row], d, p.FloorEyeHeight, p.FloorSinTerm, p.FloorCosTerm, Wrap16(d * -128));
  const uint16_t texV = Low16(X0 * s.A + 320 * s.B + 256 * PlayerY);
  const uint16_t texU = Low16(256 * PlayerX + 320 * s.A - X0 * s.B);
  DrawRun(row, x0, col, texU, texV, s, p.FloorPage);
  FloorSpanStart[row] = NoSpan;
}

void ResetSpans() {
  for (int r = 0; r < SpanRows; ++r) CeilingSetups[r] = FloorSetups[r] = RunSetup{};
}
