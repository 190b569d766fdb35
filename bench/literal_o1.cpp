// Compiled at -O1 (see CMakeLists.txt).
#define LITERAL_RENDER_NAMESPACE literal_o1
#include "render_reference.h"
#include "literal_builds.h"

void LiteralO1Frame() { literal_o1::RenderFrame(); }
void LiteralO1Reset() { literal_o1::ResetState(); }
