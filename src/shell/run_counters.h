// The main loop's counters and readings, for the exit report.
#pragma once
#include <cstdint>

struct RunCounters {
  int32_t FrameCount = 0;
  int32_t StartMem = 0;
  int32_t GameMem = 0;
  int32_t StartTicks = 0;
};
