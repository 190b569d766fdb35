/*
 * Turns an error code and address into a console line and the run's end.
 */
#include "platform/run_error.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/exit_chain.h"
#include "platform/machine.h"

void RunError(Machine& m, int code, uint16_t segment, uint16_t offset) {
  // A run that has ended gets no second message.
  if (RunHasEnded(m)) return;
  RunExitChain(m);
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.", code, segment, offset);
  ConsoleWriteLine(m, line);
  EndRun(m, code);
}
