#include "platform/sdl/input_recorder.h"

#include <cstdio>

InputRecorder::InputRecorder(std::ostream& out) : out_(out) {
  out_ << "# roomwalk input: key bytes and mouse reads by pass\n";
}

void InputRecorder::KeyBytes(int32_t pass, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  out_ << pass << " bytes";
  for (uint8_t b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    out_ << hex;
  }
  out_ << '\n';
}

void InputRecorder::MouseRead(int32_t pass, int16_t dx, int16_t dy, uint8_t buttons) {
  if (dx == 0 && dy == 0 && buttons == buttons_) return;
  buttons_ = buttons;
  out_ << pass << " mouse " << dx << ' ' << dy << ' ' << static_cast<int>(buttons) << '\n';
}

// The headless run sends its own Esc in the pass its --frames names, so a
// replay of a longer recording needs --frames at least this large.
void InputRecorder::Finish(int32_t lastPass) {
  out_ << "# the run ended in pass " << lastPass << ": replay it headless with --frames "
       << lastPass << " or more\n";
  out_.flush();
}
