#include "platform/platform.h"

#include <cstdio>

namespace {

// Stands in until a platform is chosen: a programming error, said once,
// that leaves a run with no screen, no keys and a clock that stands still.
class NoPlatform : public Platform {
 public:
  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t*) override {}
  void PresentFrame() override {}
  void SetTextMode() override {}
  int32_t ReadTicks() override { return 0; }
  void TakeOverKeyboard() override {}
  void RestoreKeyboard() override {}
  void DeliverKeyBytes() override {}
  uint16_t MouseReset() override { return 0; }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override { dx = dy = 0; }
  uint16_t MouseReadButtons() override { return 0; }
};

Platform* Current = nullptr;

}  // namespace

Platform& ThePlatform() {
  if (Current == nullptr) {
    static NoPlatform none;
    static bool said = false;
    if (!said) std::fputs("roomwalk: no platform selected\n", stderr);
    said = true;
    return none;
  }
  return *Current;
}

void UsePlatform(Platform* platform) { Current = platform; }
