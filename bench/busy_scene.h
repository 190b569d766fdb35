// The scene the renderer's timings draw, shared by the benchmarks and by the
// drawing timing that also runs as WebAssembly (so no benchmark library here).
#pragma once

#include <cstdint>

#include "assets/assets.h"
#include "world/level.h"
#include "world/viewer.h"
#include "world/world.h"

// The built-in level with busy pages and a shade table that maps every
// colour: what is drawn does not change how long it takes.
struct BusyScene {
  BusyScene() {
    for (int n = 0; n < 4; ++n) {
      for (uint32_t i = 0; i < TexturePageSize; ++i) Pages[n][i] = static_cast<uint8_t>((i * 37 + n * 11) ^ (i >> 6));
      PageTable[n] = Pages[n];
    }
    for (uint32_t i = 0; i < sizeof Shades; ++i) Shades[i] = static_cast<uint8_t>((i % 255) * (i / 255) / 254);
    assets.TexturePages = PageTable;
    assets.TextureCount = 4;
    assets.ShadeTable = Shades;
    CompleteWallLengths(world);
  }
  BusyScene(const BusyScene&) = delete;
  BusyScene& operator=(const BusyScene&) = delete;

  // The viewer where the timings start, facing angle 0 in room 5.
  void StartView() {
    viewer = Viewer{};
    viewer.PlayerX = 288;
    viewer.PlayerY = 288;
    viewer.CurrentRoom = 5;
  }

  uint8_t Pages[4][TexturePageSize] = {};
  uint8_t* PageTable[4] = {};
  uint8_t Shades[ShadeTableSize + 1] = {};
  World world = BuiltInLevel();
  Viewer viewer;
  Assets assets;
};
