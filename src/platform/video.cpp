#include "platform/video.h"

#include <cmath>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"

uint8_t FrameBuffer[FrameBufferSize];
int16_t SinTable[256];
int16_t CosTable[256];

void BuildTrigTables() {
  for (int i = 0; i < 256; ++i) {
    const double a = i * M_PI / 128.0;
    SinTable[i] = static_cast<int16_t>(std::nearbyint(256.0 * std::sin(a)));
    CosTable[i] = static_cast<int16_t>(std::nearbyint(256.0 * std::cos(a)));
  }
}

void InitVideo() {
  ThePlatform().SetGraphicsMode();
  ThePlatform().UploadPalette(Palette);
  std::memset(FrameBuffer, 1, sizeof FrameBuffer);
  BuildTrigTables();
}

void SetTextMode() { ThePlatform().SetTextMode(); }

void ResetVideo() {
  std::memset(FrameBuffer, 0, sizeof FrameBuffer);
  std::memset(SinTable, 0, sizeof SinTable);
  std::memset(CosTable, 0, sizeof CosTable);
}
