#include "platform/video.h"

#include <algorithm>
#include <cmath>

#include "platform/angle_trig.h"
#include "platform/machine.h"

void BuildTrigTables(TrigTables& trig) {
  // Every 256 sin lies far from a half, so the extended angle of the view
  // gives the same entries as any other rounding of it, on every host.
  for (int i = 0; i < 256; ++i) {
    const AngleSineCosine sc = SineCosineOfAngle(static_cast<uint8_t>(i));
    trig.SinTable[i] = static_cast<int16_t>(std::nearbyint(256.0 * sc.Sin));
    trig.CosTable[i] = static_cast<int16_t>(std::nearbyint(256.0 * sc.Cos));
  }
}

void InitVideo(Machine& m, const uint8_t* palette) {
  m.Host->SetGraphicsMode();
  m.Host->UploadPalette(palette);
  std::fill(m.Video.FrameBuffer.begin(), m.Video.FrameBuffer.end(), uint8_t{1});
  BuildTrigTables(m.Video.Trig);
}

void SetTextMode(Machine& m) { m.Host->SetTextMode(); }
