#include "platform/files.h"

#include <sys/stat.h>

std::FILE* OpenForReading(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return nullptr;
  // A directory opens on this system but holds no bytes to read.
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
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
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool WriteWholeFile(const char* name, const void* bytes, uint32_t count) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes, 1, count, file) == count;
  return std::fclose(file) == 0 && written;
}
