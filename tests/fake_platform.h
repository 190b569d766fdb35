// A platform for in-process tests: the mouse answers what the test sets, and
// the end of the process becomes an exception that the test can catch.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Thrown where the process would end.
struct ProcessEnded {
  int Code;
};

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
  [[noreturn]] void EndProcess(int code) override { throw ProcessEnded{code}; }

  uint16_t ResetAnswer = 0xFFFF;  // a mouse driver is present
  int16_t MotionX = 0;
  int16_t MotionY = 0;
  uint16_t Buttons = 0;
  int MotionReads = 0;
  int TextModeCalls = 0;
  bool KeyboardTaken = false;
  int KeyboardRestores = 0;
};
