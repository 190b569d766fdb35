// Writes the input of a window run as a headless script: every key byte and
// every mouse read, by pass, so that the run can be walked again.
#pragma once
#include <cstdint>
#include <ostream>
#include <vector>

class InputRecorder {
 public:
  explicit InputRecorder(std::ostream& out);

  void KeyBytes(int32_t pass, const std::vector<uint8_t>& bytes);
  // One read of the mouse. Buttons are a state that lasts in the script, so
  // a pass with no motion and unchanged buttons needs no line.
  void MouseRead(int32_t pass, int16_t dx, int16_t dy, uint8_t buttons);
  // The closing comment: the pass in which the run ended.
  void Finish(int32_t lastPass);

 private:
  std::ostream& out_;
  uint8_t buttons_ = 0;
};
