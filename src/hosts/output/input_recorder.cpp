#include "hosts/output/input_recorder.h"

#include <cstdio>

InputRecorder::InputRecorder(LineSink sink, bool keysAccelerate)
    : sink_(std::move(sink)), replayOptions_(keysAccelerate ? "" : "--no-acceleration ") {
  sink_("# roomwalk input: key bytes and mouse reads by pass" +
        std::string(keysAccelerate ? "" : ", of keys without acceleration (--no-acceleration)"));
}

void InputRecorder::KeyBytes(int32_t pass, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  std::string line = std::to_string(pass) + " bytes";
  for (uint8_t b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", b);
    line += hex;
  }
  sink_(line);
}

void InputRecorder::MouseRead(int32_t pass, int16_t dx, int16_t dy, uint8_t buttons) {
  if (dx == 0 && dy == 0 && buttons == buttons_) return;
  buttons_ = buttons;
  sink_(std::to_string(pass) + " mouse " + std::to_string(dx) + ' ' + std::to_string(dy) + ' ' +
        std::to_string(buttons));
}

// The headless run sends its own Esc in the pass its --frames names, so a
// replay of a longer recording needs --frames at least this large.
void InputRecorder::Finish(int32_t lastPass) {
  sink_("# the run ended in pass " + std::to_string(lastPass) + ": replay it headless with " + replayOptions_ +
        "--frames " + std::to_string(lastPass) + " or more");
}
