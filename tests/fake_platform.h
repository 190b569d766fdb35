// A platform for in-process tests: the mouse answers what the test sets.
#pragma once
#include <cstdint>

#include "platform/platform.h"

class FakePlatform : public Platform {
 public:
  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t*) override {}
  void PresentFrame() override {}
  void SetTextMode() override { ++TextModeCalls; }
  int32_t ReadTicks() override { return 0; }
  void TakeOverKeyboard() override { KeyboardTaken = true; }
  void RestoreKeyboard() override {
    KeyboardTaken = false;
    ++KeyboardRestores;
  }
  void DeliverKeyBytes() override {}
  uint16_t MouseReset() override { return ResetAnswer; }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override {
    dx = MotionX;
    dy = MotionY;
    ++MotionReads;
  }
  uint16_t MouseReadButtons() override { return Buttons; }

  uint16_t ResetAnswer = 0xFFFF;  // a mouse driver is present
  int16_t MotionX = 0;
  int16_t MotionY = 0;
  uint16_t Buttons = 0;
  int MotionReads = 0;
  int TextModeCalls = 0;
  bool KeyboardTaken = false;
  int KeyboardRestores = 0;
};
