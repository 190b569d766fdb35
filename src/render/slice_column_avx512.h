// The wall slices' vector loop, on x86-64 with AVX-512 VBMI.
#pragma once

#include "render/slice_column_portable.h"

// Only called where PixelPathRuns.
void DrawSliceColumnAvx512Vbmi(const SliceColumn& slice);
