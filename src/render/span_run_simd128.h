// The floor and ceiling runs' loop in WebAssembly's vector instructions.
#pragma once

#include "render/span_run_portable.h"

// Only called where PixelPathRuns.
void DrawSpanRunSimd128(const SpanRun& run);
