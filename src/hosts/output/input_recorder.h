// Writes the input of a window run as a headless script: every key byte and
// every mouse read, by pass, so that the run can be walked again.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class InputRecorder {
 public:
  // Each line goes to the sink whole, without its line end.
  using LineSink = std::function<void(const std::string& line)>;
  // A run whose keys do not accelerate walks alike only so again: its
  // recording says so.
  explicit InputRecorder(LineSink sink, bool keysAccelerate = true);

  void KeyBytes(int32_t pass, const std::vector<uint8_t>& bytes);
  // One read of the mouse. Buttons are a state that lasts in the script, so
  // a pass with no motion and unchanged buttons needs no line.
  void MouseRead(int32_t pass, int16_t dx, int16_t dy, uint8_t buttons);
  // The closing comment: the pass in which the run ended.
  void Finish(int32_t lastPass);

 private:
  LineSink sink_;
  std::string replayOptions_;  // what a replay needs besides the script
  uint8_t buttons_ = 0;
};
