#include "hosts/catalogue/shades_cache.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "hosts/catalogue/user_folders.h"
#include "platform/files.h"

namespace {

constexpr size_t PaletteBytes = 768;  // what the run reads of the file
constexpr size_t MostBytesRead = 1 << 20;

// FNV-1a, 64 bits: a short, stable name for 768 bytes.
uint64_t Fingerprint(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3u;
  }
  return hash;
}

}  // namespace

std::string ShadesCacheFile(const std::string& setFolder) {
  const std::string cache = UserCacheFolder();
  std::string palette, problem;
  if (cache.empty() || !ReadRegularFile(setFolder + "/GAMEPAL.DAT", MostBytesRead, palette, problem)) return {};
  palette.resize(std::min(palette.size(), PaletteBytes));
  char name[40];
  std::snprintf(name, sizeof name, "/shades-%016" PRIx64 ".DAT", Fingerprint(palette));
  return cache + name;
}
