// A whole level as it starts: the tables, the lifts, the viewer's start and
// where each part came from. The built-in level is one; a level file gives
// another.
#pragma once
#include <cstdint>
#include <string>

#include "world/level.h"

struct LiftPlace {
  uint8_t Room;
  int16_t Low;
  int16_t High;
};

struct Level {
  std::string Source;  // the file it was read from; empty for the built-in level
  std::string Title;   // empty when the level has none
  std::string Textures;  // the texture set the level is made for; empty when it names none
  int RoomCount = 0;
  int WallCount = 0;
  Room Rooms[MaxRooms + 1] = {};
  Wall Walls[MaxWalls] = {};
  int LiftCount = 0;
  LiftPlace Lifts[MaxRooms] = {};
  int16_t StartX = 0;
  int16_t StartY = 0;
  int16_t StartRoom = 0;
  uint8_t StartAngle = 0;
  // For a file: the first line that uses each texture number, 0 when none does.
  uint32_t TextureLine[256] = {};
};

const Level& BuiltInLevel();

// The level that ResetWorld puts in place; it stays chosen across resets.
// The level must outlive its use.
void UseLevel(const Level& level);
void UseBuiltInLevel();
const Level& LevelInPlay();

// The highest texture number that the level's rooms and walls use.
int HighestTextureNumber(const Level& level);

// Portal walls, counted once per pair.
int PortalPairs(const Level& level);
