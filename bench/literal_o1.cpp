// Compiled at -O1 (see CMakeLists.txt).
#define LITERAL_RENDER_NAMESPACE literal_o1
#include "literal_builds.h"
#include "render_reference.h"

namespace {

literal_o1::State& TheState() {
  // Constructed on the first call and kept between frames, so drawing and resetting act on one
  // object.
  static literal_o1::State state;
  return state;
}

}  // namespace

void LiteralO1Frame(const World& world, Viewer& viewer, const Assets& assets, uint8_t* frameBuffer) {
  literal_o1::RenderFrame(TheState(), world, viewer, assets, frameBuffer);
}
// Assigns a value-initialised state over the old one in place.
void LiteralO1Reset() { TheState() = {}; }
