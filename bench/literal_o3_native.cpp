// Compiled at -O3 -march=native where the compiler offers it (see CMakeLists.txt).
#define LITERAL_RENDER_NAMESPACE literal_o3_native
#include "render_reference.h"
#include "literal_builds.h"

void LiteralO3NativeFrame() { literal_o3_native::RenderFrame(); }
void LiteralO3NativeReset() { literal_o3_native::ResetState(); }
