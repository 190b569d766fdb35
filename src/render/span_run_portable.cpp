#include "render/span_run_portable.h"

#include "render/texel_lanes.h"

// Eight pixels at a time: their coordinates are eight 16-bit lanes that wrap
// exactly as the coordinates do, and only the two lookups stay scalar.
void DrawSpanRunPortable(const SpanRun& run) {
  const int shift = run.Shift;
  const int uShift = shift - 6;
  const uint8_t* shade = run.Shade;
  const uint8_t* page = run.Page;
  const uint16_t a = run.A;
  const uint16_t b = run.B;
  const int step = run.Step;
  uint8_t* pixel = run.Pixel;
  int count = run.Count;
  TexelLanes lanesU = run.U - LaneNumbers * b;
  TexelLanes lanesV = run.V + LaneNumbers * a;
  if (count >= 8) {
    for (;;) {
      const TexelLanes texel = ((lanesU >> uShift) & (63 * 64)) | ((lanesV >> shift) & 63);
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) pixel[k * step] = shade[page[texel[k]]];
      count -= 8;
      if (count <= 0) return;
      lanesU -= static_cast<uint16_t>(8 * b);
      lanesV += static_cast<uint16_t>(8 * a);
      pixel += 8 * step;
      if (count < 8) {
        // The last block ends on the run's last pixel and repaints a few
        // pixels with the colours they already have.
        const int back = 8 - count;
        lanesU += static_cast<uint16_t>(back * b);
        lanesV -= static_cast<uint16_t>(back * a);
        pixel -= back * step;
        count = 8;
      }
    }
  }
  // A short run, unrolled.
  const TexelLanes texel = ((lanesU >> uShift) & (63 * 64)) | ((lanesV >> shift) & 63);
#pragma GCC unroll 7
  for (int k = 0; k < 7; ++k) {
    if (k == count) break;
    pixel[k * step] = shade[page[texel[k]]];
  }
}
