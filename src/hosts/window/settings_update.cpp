// Writing the window's changes back into the settings file: under a lock on
// the file's folder, from the file as it is at that moment, through a
// temporary named NAME.new-PID that is renamed over the file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "hosts/window/settings_file.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int MostLinkHops = 40;  // as the system's own limit on a path's links

std::string Reason(int error) { return std::strerror(error); }

// The file that a chain of symbolic links ends at, which need not exist yet.
bool LinkTarget(const std::string& path, fs::path& target, std::string& error) {
  target = path;
  for (int hop = 0; hop < MostLinkHops; ++hop) {
    std::error_code code;
    if (!fs::is_symlink(fs::symlink_status(target, code))) return true;
    const fs::path next = fs::read_symlink(target, code);
    if (code) {
      error = "cannot follow the link " + target.string() + ": " + code.message();
      return false;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error = "cannot follow the link " + path + ": " + Reason(ELOOP);
  return false;
}

// A folder locked for this process until the object goes.
class FolderLock {
 public:
  bool Take(const fs::path& folder, std::string& error) {
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int result = fd_ < 0 ? -1 : 0;
    if (fd_ >= 0)
      while ((result = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
      }
    if (result != 0) {
      error = "cannot lock the folder " + folder.string() + ": " + Reason(errno);
      return false;
    }
    return true;
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }

 private:
  int fd_ = -1;
};

// NAME.new-PID files of writers that are no longer running: a kill -9 in the
// middle of a write leaves one.
void RemoveStaleTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".new-";
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(target.parent_path(), code)) {
    const std::string name = entry.path().filename().string();
    int pid = 0;
    if (name.rfind(prefix, 0) != 0 || !ParseNumber(name.substr(prefix.size()), pid) || pid <= 0) continue;
    if (kill(pid, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), code);
  }
}

// The key of a `name = value` line, for rewriting the file; empty for other lines.
std::string KeyOf(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#' || line[first] == ';') return {};
  const size_t equals = line.find_first_of("=:");
  if (equals == std::string::npos) return {};
  std::string key = line.substr(first, equals - first);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  return key;
}

std::string Changed(const std::string& text, const std::map<std::string, std::optional<std::string>>& changes) {
  std::set<std::string> written;
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const auto change = changes.find(KeyOf(line));
    if (change == changes.end()) {
      out += line + "\n";
      continue;
    }
    // The first line of a name takes the new value; later ones would undo it.
    if (change->second && written.insert(change->first).second) out += change->first + " = " + *change->second + "\n";
  }
  for (const auto& [name, value] : changes)
    if (value && !written.count(name)) out += name + " = " + *value + "\n";
  return out;
}

// The temporary holds the text with the file's mode and, where the system
// allows it, its owner.
bool WriteTemporary(const std::string& temporary, const std::string& text, const struct stat* before,
                    std::string& error) {
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot write " + temporary + ": " + Reason(errno);
    return false;
  }
  if (before != nullptr) {
    fchmod(fd, before->st_mode & 07777);
    [[maybe_unused]] const int owned = fchown(fd, before->st_uid, before->st_gid);
  }
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  const int why = errno;
  if (close(fd) != 0 && ok) ok = false;
  if (!ok) {
    error = "cannot write " + temporary + ": " + Reason(why != 0 ? why : ENOSPC);
    unlink(temporary.c_str());
  }
  return ok;
}

}  // namespace

bool UpdateSettingsFile(const std::string& path, const std::map<std::string, std::optional<std::string>>& changes,
                        std::string& error) {
  fs::path target;
  if (!LinkTarget(path, target, error)) return false;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code code;
  fs::create_directories(folder, code);
  if (code) {
    error = "cannot make the folder " + folder.string() + ": " + code.message();
    return false;
  }
  FolderLock lock;
  if (!lock.Take(folder, error)) return false;
  RemoveStaleTemporaries(folder / target.filename());

  struct stat before;
  const bool exists = stat(target.c_str(), &before) == 0;
  std::string text;
  if (exists && !ReadRegularFile(target.string(), MaxSettingsBytes, text, error)) {
    error = target.string() + " is left as it is: it cannot be read whole (" + error + ")";
    return false;
  }
  const std::string temporary = target.string() + ".new-" + std::to_string(getpid());
  if (!WriteTemporary(temporary, Changed(text, changes), exists ? &before : nullptr, error)) return false;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = "cannot replace " + target.string() + ": " + Reason(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
