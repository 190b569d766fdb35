#include "tool_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool PrepareOutputDir(const std::string& dir, bool& created, std::string& problem) {
  created = false;
  struct stat info;
  if (stat(dir.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    problem = dir + ": is not a directory";
    return false;
  }
  if (errno == ENOENT && mkdir(dir.c_str(), 0777) == 0) {
    created = true;
    return true;
  }
  problem = dir + ": cannot be made a directory (" + std::strerror(errno) + ")";
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    problem = path + ": cannot be read (it is not a regular file)";
    return false;
  }
  bytes.clear();
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) problem = path + ": cannot be read (" + std::strerror(error) + ")";
  return !failed;
}
