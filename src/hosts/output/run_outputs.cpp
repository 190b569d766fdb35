#include "hosts/output/run_outputs.h"

#include <cstdio>
#include <iostream>

#include "shell/status_line.h"

bool RunOutputs::Open(const std::string& statusPath, const std::string& recordPath, bool keysAccelerate,
                      std::string& error) {
  std::string problem;
  if (!recordPath.empty()) {
    if (!record_.Open(recordPath, problem)) {
      error = "cannot write the recording " + recordPath + ": " + problem;
      return false;
    }
    recorder_.emplace([this](const std::string& line) { RecordLine(line); }, keysAccelerate);
    if (failed_) {
      error = failure_;
      return false;
    }
  }
  if (!statusPath.empty() && !status_.Open(statusPath, problem)) {
    error = "cannot write the status file " + statusPath + ": " + problem;
    if (recorder_) {
      recorder_.reset();
      record_.Close();
      std::remove(recordPath.c_str());
    }
    return false;
  }
  started_ = true;
  return true;
}

void RunOutputs::StatusLine(std::string_view line) {
  std::string problem;
  if (!failed_ && status_.IsOpen() && !status_.WriteLine(StatusLineText(line), problem))
    Fail("cannot write the status file " + status_.Path() + ": " + problem);
}

void RunOutputs::RecordLine(const std::string& line) {
  std::string problem;
  if (failed_ || record_.WriteLine(line, problem)) return;
  Fail("cannot write the recording " + record_.Path() + ": " + problem);
}

void RunOutputs::KeyBytes(int32_t pass, const std::vector<uint8_t>& bytes) {
  if (recorder_) recorder_->KeyBytes(pass, bytes);
}

void RunOutputs::MouseRead(int32_t pass, int16_t dx, int16_t dy, uint8_t buttons) {
  if (recorder_) recorder_->MouseRead(pass, dx, dy, buttons);
}

void RunOutputs::Fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  failure_ = message;
  if (started_) std::cerr << "roomwalk: " << message << "\n";
}

void RunOutputs::Finish(int32_t lastPass) {
  if (recorder_ && !failed_) recorder_->Finish(lastPass);
  recorder_.reset();
  record_.Close();
  status_.Close();
}
