// What the tests of frames cut into strips and into bands share: a host that
// keeps only the frame last shown, and the most threads they can draw on.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/frame.h"
#include "render/render_pool.h"
#include "script_platform.h"

// Keeps only the frame last shown: a walk's frames at detail 4 would fill
// hundreds of megabytes.
class LastFramePlatform : public ScriptPlatform {
 public:
  using ScriptPlatform::ScriptPlatform;
  void PresentFrame(const Frame& frame, std::string_view) override {
    Last.clear();
    for (int y = 0; y < frame.Height; ++y) Last.insert(Last.end(), frame.Row(y), frame.Row(y) + frame.Width);
  }
  std::vector<uint8_t> Last;
};

// A cross build's tests run under qemu-user, which on the build machines
// cannot run a second thread of a dynamically linked program (a plain
// std::thread join hangs there, a static one runs): there the pool draws on
// one thread, and the frames are compared with this host's by the host
// comparison.
#ifdef ROOMWALK_TESTS_UNDER_EMULATOR
constexpr int MostTestedThreads = 1;
#else
constexpr int MostTestedThreads = MaxRenderThreads;
#endif
