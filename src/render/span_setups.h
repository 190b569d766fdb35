// The per-row set-ups of the floor and ceiling runs. The wall columns read
// them too: most runs are the single pixels of a pending range's boundary
// rows, and those are painted in place without a call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "render/wall_draw.h"

// Everything about a row's run except its start column depends only on the
// row and on the room and view: the per-pixel steps, the shade level and the
// start coordinates' constant terms. The boundary rows of a pending range are
// drawn again in every column of a wall, so each row keeps what it computed
// until the room or the view changes.
struct RowSetup {
  uint64_t Generation;  // valid while equal to its surface's generation
  int16_t A;
  int16_t B;
  uint16_t ConstU;  // TexU at X0 = 0
  uint16_t ConstV;  // TexV at X0 = 0
  const uint8_t* Shade;
};

// What a surface's row set-ups are computed from.
struct SurfaceKey {
  int16_t EyeHeight;
  uint32_t SinTerm;  // bit patterns of the singles
  uint32_t CosTerm;
  int16_t Pitch, PlayerX, PlayerY;
  const uint8_t* Shades;  // null until the first set-up
  int16_t Light;
  const uint8_t* Sky;  // a sky draws its rows without set-ups: they must not outlive it
  bool operator==(const SurfaceKey&) const = default;
};

struct SurfaceSetups {
  explicit SurfaceSetups(int rows = 0) : Rows(static_cast<std::size_t>(rows), RowSetup{}) {}
  SurfaceKey Key{};
  uint64_t Generation = 1;  // 0 marks rows never set up
  std::vector<RowSetup> Rows;
};

inline uint16_t Low16(int32_t x) { return static_cast<uint16_t>(static_cast<uint32_t>(x)); }

// Page byte ((TexU >> shift) & 63) * 64 + ((TexV >> shift) & 63), the
// coordinates having shift fraction bits (8 on the classic screen).
inline uint16_t TexelOffset(uint16_t u, uint16_t v, int shift) {
  return ((u >> (shift - 6)) & (63 * 64)) | ((v >> shift) & 63);
}

// The colour a run of the row gives column col: the coordinates at a column
// do not depend on where the run began, since they step linearly mod 2^16.
inline uint8_t SpanColour(const RowSetup& r, const uint8_t* page, int32_t x, int shift) {
  const uint16_t texV = Low16(x * r.A + r.ConstV);
  const uint16_t texU = Low16(r.ConstU - x * r.B);
  return r.Shade[page[TexelOffset(texU, texV, shift)]];
}
