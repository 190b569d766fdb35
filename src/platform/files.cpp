#include "platform/files.h"

std::FILE* OpenForReading(const char* name) { return std::fopen(name, "rb"); }

int64_t FileSize(std::FILE* file) {
  const long here = std::ftell(file);
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return size < 0 ? 0 : size;
}

uint32_t ReadBytes(std::FILE* file, void* into, uint32_t count) {
  return static_cast<uint32_t>(std::fread(into, 1, count, file));
}

void CloseFile(std::FILE* file) { std::fclose(file); }

bool WriteWholeFile(const char* name, const void* bytes, uint32_t count) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes, 1, count, file) == count;
  return std::fclose(file) == 0 && written;
}
