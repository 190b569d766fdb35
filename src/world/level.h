// A whole level as it starts: the world's tables and movers, the viewer's
// start and where each part came from. The built-in level is one; a level
// file gives another.
#pragma once
#include <cstdint>
#include <string>

#include "world/viewer.h"
#include "world/world.h"

struct Level : World {
  int Version = 1;       // of the file's format; the built-in level's is 1
  std::string Source;    // the file it was read from; empty for the built-in level
  std::string Title;     // empty when the level has none
  std::string Textures;  // the texture set the level is made for; empty when it names none
  int16_t StartX = 0;
  int16_t StartY = 0;
  int16_t StartRoom = 0;
  uint8_t StartAngle = 0;
  // For a file: the first line that uses each texture number, 0 when none does.
  uint32_t TextureLine[256] = {};
};

Level BuiltInLevel();

// Whether the level plays as the built-in level: the same rooms, walls,
// lift and start, and nothing that only a level file can add.
bool IsBuiltInLevel(const Level& level);

// The viewer as the level starts it: on the start room's floor, level.
Viewer StartViewer(const Level& level);

// The highest texture number that the level's rooms and walls use.
int HighestTextureNumber(const Level& level);

// Portal walls, counted once per pair.
int PortalPairs(const Level& level);
