/*
 * Keeps one descriptor and the length of the whole lines written through it, which is where
 * WriteLine cuts the file after a partial write.
 */
#include "platform/line_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool LineFile::Open(const std::string& path, std::string& problem) {
  Close();
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) {
    problem = errno == ENXIO ? "a FIFO with no reader" : std::strerror(errno);
    return false;
  }
  // Back to blocking, so that a slow pipe makes write wait instead of failing.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  path_ = path;
  written_ = 0;
  return true;
}

bool LineFile::WriteLine(std::string_view line, std::string& problem) {
  buffer_.assign(line);
  buffer_ += '\n';
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = std::strerror(n < 0 ? errno : ENOSPC);
      // With 100 bytes of whole lines and 7 of the next written, the file is cut to 100.
      if (done > 0 && ftruncate(fd_, written_) != 0) {
        // Not a file that can be cut (a pipe, a device): the part stays.
      }
      return false;
    }
    done += static_cast<size_t>(n);
  }
  written_ += static_cast<off_t>(done);
  return true;
}

void LineFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
