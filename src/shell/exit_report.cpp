#include "shell/exit_report.h"

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "shell/main_loop.h"

namespace {


void WriteMemoryLine(const char* label, int32_t value, const char* what, int32_t difference) {
  ConsoleWrite(label);
  ConsoleWriteInt(value);
  if (what != nullptr) {
    ConsoleWrite(what);
    ConsoleWriteInt(difference);
  }
  ConsoleLineEnd();
}

}  // namespace

void ExitReport() {
  ConsoleWriteLine("Back to DOS");
  WriteMemoryLine(" StartMem = ", StartMem, nullptr, 0);
  WriteMemoryLine(" GameMem  = ", GameMem, " used ", StartMem - GameMem);
  const int32_t memAvail = FreeMemory();
  WriteMemoryLine(" MemAvail = ", memAvail, " lost ", StartMem - FreeMemory());
  ConsoleWrite("Frames drawn = ");
  ConsoleWriteInt(FrameCount);
  ConsoleLineEnd();
  // No tick may have passed in a very short run; the rate then reads 0.00.
  const int32_t ticks = TickDifference(ReadTicks(), StartTicks);
  ConsoleWrite("Frame Rate   = ");
  ConsoleWriteFixed2(ticks == 0 ? 0.0 : FrameCount * TicksPerSecond / ticks);
  ConsoleWriteLine(" /s");
  ConsoleWriteLine("Regards");
  ConsoleWriteLine("Roomwalk.");
}
