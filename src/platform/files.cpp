#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// A temporary of ReplaceFile is .NAME.roomwalk-PID.XXXXXX: the process id
// tells whether the run that made it is gone.
constexpr const char* TemporaryMark = ".roomwalk-";

std::string Reason(int error) { return std::strerror(error); }

// The id of the process that made the temporary of that name, 0 when the
// name is not one of a temporary.
pid_t TemporaryMaker(const std::string& name) {
  const size_t mark = name.rfind(TemporaryMark);
  if (name.empty() || name[0] != '.' || mark == std::string::npos || mark == 0) return 0;
  const size_t from = mark + std::strlen(TemporaryMark), dot = name.find('.', from);
  if (dot == std::string::npos || dot == from || name.size() - dot != 7) return 0;
  pid_t pid = 0;
  for (size_t i = from; i < dot; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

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

mode_t CreationMode() {
  // The mask can be read only by setting another, so the second call puts it back. A mask of 022
  // gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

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

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string& problem) {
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

namespace {

// The path that the links named path lead to, link by link as the system
// resolves them; a missing last target is fine (it is created).
bool FollowLinks(const std::string& path, std::filesystem::path& target, std::string& problem) {
  target = path;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (hops == 40) {
      problem = Reason(ELOOP);
      return false;
    }
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) {
      problem = error.message();
      return false;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

bool WriteInPlace(const std::filesystem::path& target, const void* bytes, size_t count, std::string& problem) {
  const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = errno == ENXIO ? "a FIFO with no reader" : Reason(errno);
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bool ok = WriteAll(fd, bytes, count, problem);
  if (close(fd) != 0 && ok) {
    problem = Reason(errno);
    ok = false;
  }
  return ok;
}

bool ReplaceRegular(const std::filesystem::path& target, const void* bytes, size_t count, std::string& problem) {
  std::string temporary = TemporaryBeside(target.string());
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    problem = Reason(errno);
    return false;
  }
  fchmod(fd, CreationMode());  // a temporary is made 0600; the file is an ordinary one
  bool ok = WriteAll(fd, bytes, count, problem);
  if (close(fd) != 0 && ok) {
    problem = Reason(errno);
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    problem = Reason(errno);
    ok = false;
  }
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace

std::string TemporaryBeside(const std::string& path) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  return (folder / ("." + target.filename().string() + TemporaryMark + std::to_string(getpid()) + ".XXXXXX")).string();
}

bool FindOutputPlace(const std::string& path, OutputPlace& place, std::string& problem) {
  if (path.empty()) {
    problem = Reason(ENOENT);
    return false;
  }
  std::filesystem::path target;
  if (!FollowLinks(path, target, problem)) return false;
  place.Path = target.string();
  struct stat info;
  if (stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      problem = Reason(errno);
      return false;
    }
    place.Replaced = true;
    return true;
  }
  if (S_ISDIR(info.st_mode)) {
    problem = Reason(EISDIR);
    return false;
  }
  place.Replaced = S_ISREG(info.st_mode);
  return true;
}

bool ReplaceFile(const std::string& path, const void* bytes, size_t count, std::string& problem) {
  OutputPlace place;
  if (!FindOutputPlace(path, place, problem)) return false;
  return place.Replaced ? ReplaceRegular(place.Path, bytes, count, problem)
                        : WriteInPlace(place.Path, bytes, count, problem);
}

void RemoveDeadRunsTemporaries(const std::string& folder) {
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    const pid_t maker = TemporaryMaker(entry.path().filename().string());
    std::error_code ignored;
    if (maker > 0 && entry.is_regular_file(ignored) && kill(maker, 0) != 0 && errno == ESRCH)
      std::filesystem::remove(entry.path(), ignored);
  }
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
