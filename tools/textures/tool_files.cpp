/*
 * Checks on directories and files that turn a system failure into one line naming the path, handed
 * back in problem with a false return.
 */
#include "tool_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {
// More than 255 pages of 4096 bytes, the most MYWALLS.DAT can hold.
constexpr size_t MostDataFileBytes = 2 << 20;
}  // namespace

bool PrepareOutputDir(const std::string& dir, bool& created, std::string& problem) {
  created = false;
  struct stat info;
  if (stat(dir.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    problem = dir + ": is not a directory";
    return false;
  }
  // errno is still the one stat set, so only a missing path reaches mkdir. The message below then
  // reports whichever call failed last.
  if (errno == ENOENT && mkdir(dir.c_str(), 0777) == 0) {
    created = true;
    return true;
  }
  problem = dir + ": cannot be made a directory (" + std::strerror(errno) + ")";
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
  std::string why;
  // Cleared so that an EISDIR or ENODEV left by an earlier call cannot select the wrong message
  // below.
  errno = 0;
  if (!ReadRegularFile(path, MostDataFileBytes, bytes, why)) {
    problem = path + ": cannot be read (" +
              (errno == EISDIR || errno == ENODEV ? std::string("it is not a regular file") : why) + ")";
    return false;
  }
  return true;
}
