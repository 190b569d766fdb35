// A host for runs inside the test process: the input of a script, one tick
// a pass and Esc at a chosen pass, as the headless host gives them, and every
// frame and status line the engine presents kept in order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/scripted_input.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/status_line.h"

class ScriptPlatform : public Platform {
 public:
  // escPass 0: no Esc but the script's own.
  explicit ScriptPlatform(Script script = {}, int32_t escPass = 0) { Restart(std::move(script), escPass); }

  // As a fresh host, for the next run of an engine that keeps this one.
  void Restart(Script script, int32_t escPass = 0) {
    input_ = ScriptedInput(std::move(script));
    escPass_ = escPass;
    pass_ = 0;
    Frames.clear();
    StatusLines.clear();
  }

  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t*) override {}
  void PresentFrame(const Frame& frame, std::string_view statusLine) override {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < frame.Height; ++y) pixels.insert(pixels.end(), frame.Row(y), frame.Row(y) + frame.Width);
    Frames.push_back(std::move(pixels));
    StatusLines.push_back(StatusLineText(statusLine));
  }
  void SetTextMode() override {}
  int32_t ReadTicks() override { return pass_; }
  void PassStarting() override { input_.StartPass(++pass_); }
  void TakeOverKeyboard() override {}
  void RestoreKeyboard() override {}
  void DeliverKeyBytes(KeyByteSink& handler) override {
    input_.DeliverKeyBytes(handler);
    if (pass_ == escPass_) handler.KeyByte(EscPress);
  }
  uint16_t MouseReset() override { return 0xFFFF; }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override { input_.ReadMotion(dx, dy); }
  uint16_t MouseReadButtons() override { return input_.Buttons(); }

  int32_t Pass() const { return pass_; }

  std::vector<std::vector<uint8_t>> Frames;  // pass by pass, 320 x 200 each
  std::vector<std::string> StatusLines;      // as the status file holds them

 private:
  ScriptedInput input_;
  int32_t escPass_ = 0;
  int32_t pass_ = 0;
};
