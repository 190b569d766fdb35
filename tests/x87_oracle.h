// The x87 extended format, where the host has it: the oracle that the
// engine's integer arithmetic is checked against. Elsewhere `long double` is
// something else, and the tests that lean on it are skipped.
#pragma once
#include <gtest/gtest.h>

#include <cfloat>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool HaveX87Oracle = true;
#else
constexpr bool HaveX87Oracle = false;
#endif

#define SKIP_WITHOUT_X87_ORACLE() \
  if (!HaveX87Oracle) GTEST_SKIP() << "skipped: this host has no x87 extended long double to compare with"
