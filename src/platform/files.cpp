/*
 * Wraps POSIX file calls so that failures come back as a result and a readable reason instead of
 * an exception or a blocked process. Both ways of reading go through OpenRegular, which checks the
 * opened descriptor rather than the name, so the file checked is the file read. Writing goes to a
 * temporary file that takes the target's name only once its bytes are written and closed.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Opens without blocking (a FIFO would wait for a writer), then insists on a
// regular file; -1 with the reason otherwise.
int OpenRegular(const char* name, std::string& problem) {
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = Reason(errno);
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    problem = Reason(errno);
    close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
    close(fd);
    // Set after close, which may change errno itself; callers of OpenForReading tell a folder from
    // a device by this value.
    errno = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
    return -1;
  }
  // Non-blocking mode was wanted for the open alone, so the other status flags are kept and this
  // one is cleared.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool WriteAll(int fd, const void* bytes, size_t count, std::string& problem) {
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t n = write(fd, at, count);
    // A signal that arrives before any byte is written is no failure; the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk; otherwise the loop
      // would never end.
      problem = Reason(n < 0 ? errno : ENOSPC);
      return false;
    }
    at += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

mode_t CreationMode() {
  // The mask can be read only by setting another, so the second call puts it back. A mask of 022
  // gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::FILE* OpenForReading(const char* name, std::string* problem) {
  std::string why;
  const int fd = OpenRegular(name, why);
  std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "rb");
  if (fd >= 0 && file == nullptr) {
    const int error = errno;
    why = Reason(error);
    close(fd);
    errno = error;
  }
  if (file == nullptr && problem != nullptr) *problem = why;
  return file;
}

int64_t FileSize(std::FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

uint32_t ReadBytes(std::FILE* file, void* into, uint32_t count) {
  return static_cast<uint32_t>(std::fread(into, 1, count, file));
}

void CloseFile(std::FILE* file) { std::fclose(file); }

bool ModifiedLater(const char* name, const char* than) {
  struct stat a, b;
  if (stat(name, &a) != 0 || stat(than, &b) != 0) return false;
  // Nanoseconds decide only when the seconds are equal; identical times count as not later.
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text,
                     std::string& problem) {
  const int fd = OpenRegular(path.c_str(), problem);
  if (fd < 0) return false;
  text.clear();
  char chunk[65536];
  bool ok = true;
  while (true) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = Reason(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    // Checked before appending, so text never grows past maxBytes, even when the file grows during
    // the reading.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      problem = "larger than the " + std::to_string(maxBytes / (1024 * 1024)) + " MiB allowed";
      ok = false;
      break;
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return ok;
}

bool ReplaceFile(const std::string& path, const void* bytes, size_t count, std::string& problem) {
  const std::filesystem::path target(path);
  // The same folder means the same file system, which rename needs to swap the file in one step.
  // mkstemp replaces the six X's in place.
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    problem = Reason(errno);
    return false;
  }
  fchmod(fd, CreationMode());  // a temporary is made 0600; the file is an ordinary one
  bool ok = WriteAll(fd, bytes, count, problem);
  // Close can report a write error that was held back; an earlier reason is not overwritten.
  if (close(fd) != 0 && ok) {
    problem = Reason(errno);
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = Reason(errno);
    ok = false;
  }
  if (!ok) unlink(temporary.c_str());
  return ok;
}

bool MakeWritableFolder(const std::string& path, std::string& problem) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) {
    problem = error.message();
    return false;
  }
  std::string probe = (std::filesystem::path(path) / ".roomwalk-probe-XXXXXX").string();
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    problem = Reason(errno);
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}
