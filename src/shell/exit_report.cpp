#include "shell/exit_report.h"

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/platform.h"

namespace {

void WriteMemoryLine(Machine& m, const char* label, int32_t value, const char* what, int32_t difference) {
  ConsoleWrite(m, label);
  ConsoleWriteInt(m, value);
  // A null what ends the line after the value, and difference is then ignored.
  if (what != nullptr) {
    ConsoleWrite(m, what);
    ConsoleWriteInt(m, difference);
  }
  ConsoleLineEnd(m);
}

}  // namespace

void ExitReport(Machine& m, const RunCounters& c) {
  ConsoleWriteLine(m, "Back to DOS");
  WriteMemoryLine(m, " StartMem = ", c.StartMem, nullptr, 0);
  WriteMemoryLine(m, " GameMem  = ", c.GameMem, " used ", c.StartMem - c.GameMem);
  const int32_t memAvail = FreeMemory(m);
  WriteMemoryLine(m, " MemAvail = ", memAvail, " lost ", c.StartMem - FreeMemory(m));
  ConsoleWrite(m, "Frames drawn = ");
  ConsoleWriteInt(m, c.FrameCount);
  ConsoleLineEnd(m);
  // No tick may have passed in a very short run; the rate then reads 0.00.
  const int32_t ticks = TickDifference(ReadTicks(m), c.StartTicks);
  ConsoleWrite(m, "Frame Rate   = ");
  ConsoleWriteFixed2(m, ticks == 0 ? 0.0 : c.FrameCount * TicksPerSecond / ticks);
  ConsoleWriteLine(m, " /s");
  if (const int32_t shown = m.Host->FramesShown(); shown >= 0) {
    ConsoleWrite(m, "Frames shown = ");
    ConsoleWriteInt(m, shown);
    ConsoleLineEnd(m);
    ConsoleWrite(m, "Shown Rate   = ");
    ConsoleWriteFixed2(m, ticks == 0 ? 0.0 : shown * TicksPerSecond / ticks);
    ConsoleWriteLine(m, " /s");
  }
  ConsoleWriteLine(m, "Regards");
  ConsoleWriteLine(m, "Roomwalk.");
}
