// The floor and ceiling runs' vector loop, on x86-64 with AVX-512 VBMI.
#pragma once

#include "render/span_run_portable.h"

// Only called where PixelPathRuns, on a run whose Step is 1.
void DrawSpanRunAvx512Vbmi(const SpanRun& run);
