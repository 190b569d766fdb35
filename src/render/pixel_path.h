// The ways the wall slices' pixels can be computed: all give the same bytes.
// The portable loops run everywhere; the vector ones where the CPU has the
// instructions, chosen when the program runs, or, in WebAssembly, which
// cannot ask, where the module was built with them.
#pragma once

enum class PixelPath {
  Portable,
  Avx512Vbmi,  // x86-64 with AVX-512 VBMI: 64 rows of a slice per byte shuffle
  Simd128,     // WebAssembly built with its vector instructions: 16 rows per set of shuffles
};

// The paths this build holds: a CPU of its target may still lack one.
inline constexpr PixelPath BuiltPixelPaths[] = {
    PixelPath::Portable,
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
    PixelPath::Avx512Vbmi,
#endif
#if defined(__wasm_simd128__)
    PixelPath::Simd128,
#endif
};

// Whether this CPU can run the path.
bool PixelPathRuns(PixelPath path);
PixelPath FastestPixelPath();
const char* PixelPathName(PixelPath path);
// Whether the path draws the view into a buffer that holds it by columns.
bool PixelPathHoldsColumns(PixelPath path);
