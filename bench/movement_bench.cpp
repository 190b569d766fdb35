// The per-pass cost of reading the controls and of one move test.
#include <benchmark/benchmark.h>

#include "fake_platform.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "world/level.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

// A step across the portal into room 10, which tests room 6's walls and then
// room 10's: the longest test the level has.
void BM_MoveTestAcrossAPortal(benchmark::State& state) {
  World world = BuiltInLevel();
  CompleteWallLengths(world);
  const MoveTarget target{600, 288};
  for (auto _ : state) {
    int16_t currentRoom = 6;
    benchmark::DoNotOptimize(MoveTest(world, target, currentRoom, 6, true));
  }
}
BENCHMARK(BM_MoveTestAcrossAPortal);

void BM_ReadControlsWithMouse(benchmark::State& state) {
  FakePlatform platform;
  platform.MotionX = -3;
  platform.Buttons = 1;
  Machine m{platform};
  InitInput(m);
  KeyboardHandler(m, ScanUp);
  for (auto _ : state) {
    ReadControls(m);
    benchmark::DoNotOptimize(m.Controls.MoveStep);
  }
}
BENCHMARK(BM_ReadControlsWithMouse);

void BM_KeyboardHandler(benchmark::State& state) {
  FakePlatform platform;
  Machine m{platform};
  uint8_t byte = ScanUp;
  for (auto _ : state) {
    KeyboardHandler(m, byte);
    byte ^= 0x80;  // press, release, press...
  }
  benchmark::DoNotOptimize(m.Keyboard.KeyDown[ScanUp]);
}
BENCHMARK(BM_KeyboardHandler);

}  // namespace
