// The program's life: start-up, the passes of the main loop, shutdown.
#pragma once
#include <cstdint>

#include "shell/engine.h"  // the life cycle that these belong to

extern int32_t FrameCount;
extern int32_t StartMem;
extern int32_t GameMem;
extern int32_t StartTicks;

// Each lift's floor moves one unit per pass between its bounds.
void MoveLift();

// Passes until the quit request is seen at the end of one, or the run ends.
void MainLoop();
