/*
 * Replaces a set of files in one directory: the caller stages each one, then commits once. The
 * list staged_ ties the steps together, holding an entry from the moment a temporary exists until
 * it is renamed. The destructor unlinks whatever the list still holds, so giving up needs no
 * cleanup by the caller.
 */
#include "staged_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Carries on after short writes and interrupted calls. The fsync puts the bytes on disk before a
// rename can make them current.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fsync(fd) == 0;
}

// A temporary is made private; the file it becomes gets the usual mode.
mode_t CurrentUmask() {
  // The mask can only be read by setting it, hence the second call to put it back.
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

StagedFiles::StagedFiles(std::string dir) : dir_(std::move(dir)) {}

StagedFiles::~StagedFiles() {
  for (const Staged& s : staged_) unlink(s.Temporary.c_str());
}

bool StagedFiles::Stage(const std::string& name, const std::vector<uint8_t>& bytes, std::string& problem) {
  const std::string final = dir_ + "/" + name;
  // In the same directory, so that the rename stays within one file system.
  std::string temporary = dir_ + "/." + name + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    problem = dir_ + ": cannot write there (" + std::strerror(errno) + ")";
    return false;
  }
  // Recorded before writing, so a failed write is still cleaned up.
  staged_.push_back({temporary, final});
  // With a umask of 022 the mode becomes 0644.
  const bool written = fchmod(fd, 0666 & ~CurrentUmask()) == 0 && WriteAll(fd, bytes);
  // Saved because close may overwrite it.
  const int error = errno;
  if (close(fd) != 0 || !written) {
    problem = final + ": cannot be written (" + std::strerror(written ? errno : error) + ")";
    return false;
  }
  return true;
}

bool StagedFiles::Commit(std::string& problem, const std::vector<std::string>& removedFirst) {
  // Refused before anything moves, so that no file is replaced alone.
  for (const Staged& s : staged_) {
    struct stat info;
    if (lstat(s.Final.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      problem = s.Final + ": cannot be replaced (it is not a regular file)";
      return false;
    }
  }
  for (const std::string& name : removedFirst) {
    const std::string path = dir_ + "/" + name;
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
      problem = path + ": cannot be removed (" + std::strerror(errno) + ")";
      return false;
    }
  }
  while (!staged_.empty()) {
    const Staged s = staged_.front();
    if (std::rename(s.Temporary.c_str(), s.Final.c_str()) != 0) {
      problem = s.Final + ": cannot be replaced (" + std::strerror(errno) + ")";
      return false;
    }
    // Dropped once renamed, leaving the destructor only the temporaries that remain.
    staged_.erase(staged_.begin());
  }
  return true;
}
