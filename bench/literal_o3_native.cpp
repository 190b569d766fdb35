// Compiled at -O3 -march=native where the compiler offers it (see CMakeLists.txt).
#define LITERAL_RENDER_NAMESPACE literal_o3_native
#include "literal_builds.h"
#include "render_reference.h"

namespace {

literal_o3_native::State& TheState() {
  static literal_o3_native::State state;
  return state;
}

}  // namespace

void LiteralO3NativeFrame(const World& world, Viewer& viewer, const Assets& assets, uint8_t* frameBuffer) {
  literal_o3_native::RenderFrame(TheState(), world, viewer, assets, frameBuffer);
}
void LiteralO3NativeReset() { TheState() = {}; }
