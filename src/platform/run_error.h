// A fatal run-time error: the exit chain, then "Runtime error NNN at
// SSSS:OOOO.", and the run ends with the code.
#pragma once
#include <cstdint>

struct Machine;

void RunError(Machine& m, int code, uint16_t segment, uint16_t offset);
