#include "hosts/headless/audio_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "sound/wav_file.h"

namespace {
constexpr uint64_t MostDataBytes = 0xFFFFFFFFu - 36;
}  // namespace

AudioFile::~AudioFile() { Discard(); }

void AudioFile::Discard() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlink(temporary_.c_str());
}

// The file is written whole before its rename, through a link to where it
// leads; a FIFO or a device is refused, as the header's lengths are written
// last.
bool AudioFile::Open(const std::string& path, int32_t rate, int32_t channels, std::string& problem) {
  Discard();
  OutputPlace place;
  if (!FindOutputPlace(path, place, problem)) return false;
  if (!place.Replaced) {
    problem = "not a regular file (a WAV file's lengths are written at its end)";
    return false;
  }
  const std::string name = TemporaryBeside(place.Path);
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    problem = std::strerror(errno);
    return false;
  }
  temporary_ = pattern.data();
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
  path_ = path;
  target_ = place.Path;
  rate_ = rate;
  channels_ = channels;
  dataBytes_ = 0;
  const std::vector<uint8_t> header = WavHeader(rate, channels, 0);
  if (WriteAll(fd_, header.data(), header.size(), problem)) return true;
  Discard();
  return false;
}

bool AudioFile::Append(const int16_t* samples, size_t count, std::string& problem) {
  if (dataBytes_ + count * 2 > MostDataBytes) {
    problem = "the run is longer than a WAV file can hold";
    return false;
  }
  std::vector<uint8_t> bytes(count * 2);
  for (size_t i = 0; i < count; ++i) {
    const auto s = static_cast<uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<uint8_t>(s);
    bytes[2 * i + 1] = static_cast<uint8_t>(s >> 8);
  }
  if (!WriteAll(fd_, bytes.data(), bytes.size(), problem)) return false;
  dataBytes_ += bytes.size();
  return true;
}

bool AudioFile::Finish(std::string& problem) {
  const std::vector<uint8_t> header = WavHeader(rate_, channels_, static_cast<uint32_t>(dataBytes_));
  bool ok = lseek(fd_, 0, SEEK_SET) == 0;
  if (!ok) problem = std::strerror(errno);
  ok = ok && WriteAll(fd_, header.data(), header.size(), problem);
  const int closed = close(fd_);
  fd_ = -1;
  if (ok && closed != 0) {
    problem = std::strerror(errno);
    ok = false;
  }
  if (ok && rename(temporary_.c_str(), target_.c_str()) == 0) return true;
  if (ok) problem = std::strerror(errno);
  unlink(temporary_.c_str());
  return false;
}
