// What the AVX-512 pixel loops are built with. ROOMWALK_AVX512 is defined
// where the compiler can build them (x86-64); each function then carries its
// own target, so that the rest of the program runs on any x86-64 and the
// loops are called only where PixelPathRuns says the CPU has them.
#pragma once

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define ROOMWALK_AVX512 1
// GCC 12 takes the intrinsics' deliberately undefined registers for
// uninitialised variables.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#define ROOMWALK_AVX512BW __attribute__((target("avx512f,avx512bw")))
#define ROOMWALK_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#endif
