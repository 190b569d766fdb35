// The files a run writes as it goes: every pass's status line, and the
// recording of its input. The first output that fails, these or a host's
// own (a frame dump), ends the run with its one line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/output/input_recorder.h"
#include "platform/line_file.h"

class RunOutputs {
 public:
  // Creates the files asked for (an empty path asks for none) before the run
  // starts; false, with the message, when one cannot be written. A run that
  // does not start leaves no recording.
  bool Open(const std::string& statusPath, const std::string& recordPath, bool keysAccelerate,
            std::string& error);

  void StatusLine(std::string_view line);
  bool Recording() const { return recorder_.has_value(); }
  void KeyBytes(int32_t pass, const std::vector<uint8_t>& bytes);
  void MouseRead(int32_t pass, int16_t dx, int16_t dy, uint8_t buttons);

  // The first failure is the run's: its one line goes to standard error once
  // the run is under way (before, Open returns it), and later ones are not told.
  void Fail(const std::string& message);
  bool Failed() const { return failed_ && started_; }

  // After the run: the recording's last line, the files complete.
  void Finish(int32_t lastPass);

 private:
  void RecordLine(const std::string& line);

  LineFile status_;
  LineFile record_;
  std::optional<InputRecorder> recorder_;
  bool started_ = false;
  bool failed_ = false;
  std::string failure_;
};
