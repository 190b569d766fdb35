#include "render/pixel_path.h"

bool PixelPathRuns(PixelPath path) {
  switch (path) {
    case PixelPath::Portable:
      return true;
    case PixelPath::Avx512Vbmi:
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi");
#else
      return false;
#endif
    case PixelPath::Simd128:
#if defined(__wasm_simd128__)
      return true;
#else
      return false;
#endif
  }
  return false;
}

PixelPath FastestPixelPath() {
  if (PixelPathRuns(PixelPath::Avx512Vbmi)) return PixelPath::Avx512Vbmi;
  if (PixelPathRuns(PixelPath::Simd128)) return PixelPath::Simd128;
  return PixelPath::Portable;
}

const char* PixelPathName(PixelPath path) {
  switch (path) {
    case PixelPath::Portable:
      return "portable";
    case PixelPath::Avx512Vbmi:
      return "avx512vbmi";
    case PixelPath::Simd128:
      return "simd128";
  }
  return "unknown";
}

bool PixelPathHoldsColumns(PixelPath path) { return path == PixelPath::Avx512Vbmi; }
