#include "platform/video.h"

#include <cmath>
#include <cstring>

#include "platform/angle_trig.h"
#include "platform/platform.h"

uint8_t FrameBuffer[FrameBufferSize];
int16_t SinTable[256];
int16_t CosTable[256];

void BuildTrigTables() {
  // Every 256 sin lies far from a half, so the extended angle of the view
  // gives the same entries as any other rounding of it, on every host.
  for (int i = 0; i < 256; ++i) {
    const AngleSineCosine sc = SineCosineOfAngle(static_cast<uint8_t>(i));
    SinTable[i] = static_cast<int16_t>(std::nearbyint(256.0 * sc.Sin));
    CosTable[i] = static_cast<int16_t>(std::nearbyint(256.0 * sc.Cos));
  }
}

void InitVideo(const uint8_t* palette) {
  ThePlatform().SetGraphicsMode();
  ThePlatform().UploadPalette(palette);
  std::memset(FrameBuffer, 1, sizeof FrameBuffer);
  BuildTrigTables();
}

void SetTextMode() { ThePlatform().SetTextMode(); }

void ResetVideo() {
  std::memset(FrameBuffer, 0, sizeof FrameBuffer);
  std::memset(SinTable, 0, sizeof SinTable);
  std::memset(CosTable, 0, sizeof CosTable);
}
