// A level file as its lines gave it, before the whole-level checks: vertices
// rather than steps, and room numbers not yet known to exist.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// A lift, triggered lift or door line.
struct DraftMover {
  int32_t Room;  // as written
  MoverKind Kind;
  int16_t Low;
  int16_t High;
  int16_t Speed;
  int16_t Wait;
  uint32_t Line;
};

struct DraftSwitch {
  int32_t Room;    // as written
  int32_t Wall;    // counted from 1 in the room
  int32_t Target;  // as written
  uint32_t Line;
};

// A light or sky line: a room and its value.
struct DraftRoomLook {
  int32_t Room;
  int32_t Value;
  uint32_t Line;
};

struct DraftThing {
  int32_t X;
  int32_t Y;
  int32_t Room;  // as written
  uint8_t Texture;
  int16_t Size;
  uint32_t Line;
};

struct LevelDraft {
  std::string Title;
  std::string Textures;
  int RoomCount = 0;
  int WallCount = 0;
  int Version = 1;
  int MoverCount = 0;                  // lift and door lines
  DraftRoom Rooms[MaxRooms + 1] = {};  // 1..RoomCount
  DraftWall Walls[MaxWalls] = {};
  DraftMover Movers[MaxRooms] = {};
  std::vector<DraftSwitch> Switches;
  std::vector<DraftRoomLook> Lights;
  std::vector<DraftRoomLook> Skies;
  std::vector<DraftThing> Things;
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
