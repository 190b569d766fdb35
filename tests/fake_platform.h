// A platform for in-process tests: the mouse answers what the test sets, and
// the key bytes it is given reach the handler at the next delivery.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

class FakePlatform : public Platform {
 public:
  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t*) override {}
  void PresentFrame(const Frame&, std::string_view statusLine) override {
    ++FramesPresented;
    LastStatusLine = statusLine;
  }
  void SetTextMode() override { ++TextModeCalls; }
  int32_t ReadTicks() override { return 0; }
  void TakeOverKeyboard() override { KeyboardTaken = true; }
  void RestoreKeyboard() override {
    KeyboardTaken = false;
    ++KeyboardRestores;
  }
  void DeliverKeyBytes(KeyByteSink& handler) override {
    for (uint8_t b : PendingKeyBytes) handler.KeyByte(b);
    PendingKeyBytes.clear();
  }
  uint16_t MouseReset() override { return ResetAnswer; }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override {
    dx = MotionX;
    dy = MotionY;
    ++MotionReads;
  }
  uint16_t MouseReadButtons() override { return Buttons; }
  bool KeysAccelerate() const override { return Accelerate; }

  uint16_t ResetAnswer = 0xFFFF;  // a mouse driver is present
  bool Accelerate = true;
  int16_t MotionX = 0;
  int16_t MotionY = 0;
  uint16_t Buttons = 0;
  std::vector<uint8_t> PendingKeyBytes;  // delivered, in order, at the next DeliverKeyBytes
  int FramesPresented = 0;
  std::string LastStatusLine;
  int MotionReads = 0;
  int TextModeCalls = 0;
  bool KeyboardTaken = false;
  int KeyboardRestores = 0;
};
