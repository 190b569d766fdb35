#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace {
Platform* Current = nullptr;
}

Platform& ThePlatform() {
  if (Current == nullptr) {
    std::fputs("roomwalk: no platform selected\n", stderr);
    std::abort();
  }
  return *Current;
}

void UsePlatform(Platform* platform) { Current = platform; }
