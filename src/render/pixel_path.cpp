/*
 * Asks the CPU at run time which pixel loops it can run; the fastest path is chosen through that
 * same test.
 */
#include "render/pixel_path.h"

bool PixelPathRuns(PixelPath path) {
  switch (path) {
    case PixelPath::Portable:
      return true;
    case PixelPath::Avx512Vbmi:
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
      // One missing feature of the three rules the path out, leaving Portable as the choice.
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi");
#else
      return false;
#endif
  }
  return false;
}

PixelPath FastestPixelPath() {
  return PixelPathRuns(PixelPath::Avx512Vbmi) ? PixelPath::Avx512Vbmi : PixelPath::Portable;
}

const char* PixelPathName(PixelPath path) {
  switch (path) {
    case PixelPath::Portable:
      return "portable";
    case PixelPath::Avx512Vbmi:
      return "avx512vbmi";
  }
  return "unknown";
}
