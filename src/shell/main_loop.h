// The program's life: start-up, the passes of the main loop, shutdown.
#pragma once
#include <cstdint>

extern int32_t FrameCount;
extern int32_t StartMem;
extern int32_t GameMem;
extern int32_t StartTicks;
extern int16_t HeadingSin;  // SinTable[Angle], kept for the movement
extern int16_t HeadingCos;

// Each lift's floor moves one unit per pass between its bounds.
void MoveLift();

// Puts every subsystem back to its state at program start.
void ResetEngine();

// The three calls of a run. A platform that drives frames itself calls
// RunPass once per frame until QuitRequested is set, then ShutDown.
void StartUp();
void RunPass();
[[noreturn]] void ShutDown();

// Passes until the quit request is seen at the end of one.
void MainLoop();

// Start-up, the loop, shutdown: the whole program.
[[noreturn]] void RunProgram();
