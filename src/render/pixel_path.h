// The ways the wall slices' pixels can be computed: all give the same bytes.
// The portable loops run everywhere; the vector ones where the CPU has the
// instructions, chosen when the program runs.
#pragma once

enum class PixelPath {
  Portable,
  Avx512Vbmi,  // x86-64 with AVX-512 VBMI: 64 rows of a slice per byte shuffle
};

// Whether this CPU can run the path.
bool PixelPathRuns(PixelPath path);
PixelPath FastestPixelPath();
const char* PixelPathName(PixelPath path);
