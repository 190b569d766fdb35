// What the console shows at a run's end.
#pragma once

#include "shell/run_counters.h"

struct Machine;

// Memory figures, frames drawn and the mean frame rate, on the console.
void ExitReport(Machine& m, const RunCounters& c);
