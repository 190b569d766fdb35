// The run's sound as a WAV file: written to a temporary file beside it pass
// by pass, and renamed over the file asked for (or the one its link leads
// to) once the run is over, so that the name never holds half a recording.
#pragma once
#include <cstdint>
#include <string>

class AudioFile {
 public:
  AudioFile() = default;
  AudioFile(const AudioFile&) = delete;
  AudioFile& operator=(const AudioFile&) = delete;
  ~AudioFile();  // an unfinished file is removed

  // Creates the temporary file; false with the reason.
  bool Open(const std::string& path, int32_t rate, int32_t channels, std::string& problem);
  // Adds samples (channels interleaved); false with the reason.
  bool Append(const int16_t* samples, size_t count, std::string& problem);
  // Completes the header and gives the file its name; false with the reason,
  // and nothing is left behind then.
  bool Finish(std::string& problem);

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

 private:
  void Discard();

  int fd_ = -1;
  std::string path_;    // as asked for
  std::string target_;  // where its links lead, which the rename replaces
  std::string temporary_;
  int32_t rate_ = 0;
  int32_t channels_ = 0;
  uint64_t dataBytes_ = 0;
};
