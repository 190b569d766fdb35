// libFuzzer target for the level reader and the engine on what it accepts
// (built with clang only).
#include <cstdio>
#include <cstdlib>

#include "level_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = CheckLevelReader(std::string(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
