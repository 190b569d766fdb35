// A level file as its lines gave it, before the whole-level checks: vertices
// rather than steps, and room numbers not yet known to exist.
#pragma once
#include <cstdint>
#include <string>

#include "world/level.h"

struct DraftRoom {
  int16_t Floor;
  int16_t Height;
  uint8_t CeilingTexture;
  uint8_t FloorTexture;
  uint8_t Flags;
  int FirstWall;
  int Walls;
  uint32_t Line;
};

struct DraftWall {
  int32_t X;
  int32_t Y;
  int32_t Next;  // as written: may name no room at all
  uint8_t Texture;
  uint32_t Line;
};

struct DraftLift {
  int32_t Room;  // as written
  int16_t Low;
  int16_t High;
  uint32_t Line;
};

struct LevelDraft {
  std::string Title;
  std::string Textures;
  int RoomCount = 0;
  int WallCount = 0;
  int LiftCount = 0;
  DraftRoom Rooms[MaxRooms + 1] = {};  // 1..RoomCount
  DraftWall Walls[MaxWalls] = {};
  DraftLift Lifts[MaxRooms] = {};
  int32_t StartX = 0;
  int32_t StartY = 0;
  int32_t StartRoom = 0;
  uint8_t StartAngle = 0;
  uint32_t StartLine = 0;
  uint32_t TextureLine[256] = {};
};

struct LevelFault {
  uint32_t Line = 0;
  std::string Message;
};

// The checks that need the whole file: each room's outline, the portals'
// twins, the start and the lifts' rooms. Fills the level when all pass.
bool FinishLevel(const LevelDraft& draft, Level& level, LevelFault& fault);
