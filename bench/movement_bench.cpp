// The per-pass cost of reading the controls and of one move test.
#include <benchmark/benchmark.h>

#include "fake_platform.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "shell/main_loop.h"
#include "world/level.h"
#include "world/movement.h"

namespace {

// A step across the portal into room 10, which tests room 6's walls and then
// room 10's: the longest test the level has.
void BM_MoveTestAcrossAPortal(benchmark::State& state) {
  ResetEngine();
  CompleteWallLengths();
  for (auto _ : state) {
    CurrentRoom = 6;
    TargetX = 600;
    TargetY = 288;
    benchmark::DoNotOptimize(MoveTest(6, true));
  }
}
BENCHMARK(BM_MoveTestAcrossAPortal);

void BM_ReadControlsWithMouse(benchmark::State& state) {
  FakePlatform platform;
  platform.MotionX = -3;
  platform.Buttons = 1;
  UsePlatform(&platform);
  ResetEngine();
  InitInput();
  KeyboardHandler(ScanUp);
  for (auto _ : state) {
    ReadControls();
    benchmark::DoNotOptimize(MoveStep);
  }
  UsePlatform(nullptr);
}
BENCHMARK(BM_ReadControlsWithMouse);

void BM_KeyboardHandler(benchmark::State& state) {
  ResetEngine();
  uint8_t byte = ScanUp;
  for (auto _ : state) {
    KeyboardHandler(byte);
    byte ^= 0x80;  // press, release, press...
  }
  benchmark::DoNotOptimize(KeyDown[ScanUp]);
}
BENCHMARK(BM_KeyboardHandler);

}  // namespace
