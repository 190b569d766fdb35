// Preloaded into roomwalk by the tests: a read of a whole shade table gets
// fewer bytes and an error, as a disk fault or a file cut by another writer
// gives.
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>

namespace {
constexpr size_t ShadeTableBytes = 65025;
constexpr size_t BytesDelivered = 60000;
}  // namespace

extern "C" size_t fread(void* into, size_t size, size_t count, std::FILE* file) {
  using Fread = size_t (*)(void*, size_t, size_t, std::FILE*);
  static const Fread real = reinterpret_cast<Fread>(dlsym(RTLD_NEXT, "fread"));
  if (size * count != ShadeTableBytes) return real(into, size, count, file);
  const size_t got = real(into, 1, BytesDelivered, file);
  errno = EIO;
  return got / size;
}
