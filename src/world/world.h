// The world in play: rooms, walls and the movers that ride their floors.
#pragma once
#include <cstdint>

#include "world/movers.h"

struct Room {
  uint16_t Y;  // first vertex; note Y before X, both unsigned
  uint16_t X;
  int16_t Floor;
  int16_t Height;          // the ceiling lies at Floor + Height
  uint8_t CeilingTexture;  // 1-based texture numbers
  uint8_t FloorTexture;
  uint8_t Flags;      // RoomFlag bits
  int16_t FirstWall;  // only the low bytes are used, as an unsigned counter
  int16_t LastWall;
};

// The bits of Room.Flags; a portal has the flags of both its rooms.
enum RoomFlag : uint8_t {
  // On a lift: a portal whose flags are this one alone anchors its upper
  // step's texture at the step's lower edge.
  AnchorStepBelow = 1,
};

struct Wall {
  int16_t DX;  // step from this wall's start vertex to its end vertex
  int16_t DY;
  int16_t Length;    // 0 until CompleteWallLengths fills it in
  uint8_t NextRoom;  // 0: solid; otherwise the room behind this portal
  uint8_t Texture;
};

// As large as an 8-bit room number and an 8-bit wall counter can reach, so
// that no level can index outside them.
constexpr int MaxRooms = 255;
constexpr int MaxWalls = 256;

constexpr int MaxThings = 255;

// How a room looks beyond its textures.
struct RoomLook {
  int16_t Light = 0;  // added to every shade level of its walls, floor and ceiling
  uint8_t Sky = 0;    // the texture of a sky for a ceiling; 0 for a ceiling
};

// A picture standing upright on a room's floor, facing the viewer.
struct Thing {
  int16_t X = 0;
  int16_t Y = 0;
  uint8_t Room = 0;
  uint8_t Texture = 0;
  int16_t Size = 64;  // its height, and its width
};

struct World {
  int RoomCount = 0;
  int WallCount = 0;
  Room Rooms[MaxRooms + 1] = {};  // 1..RoomCount; entry 0 is no room
  Wall Walls[MaxWalls] = {};      // 0..WallCount - 1
  int MoverCount = 0;
  Mover Movers[MaxRooms] = {};         // in the order the level lists them
  uint8_t MoverOf[MaxRooms + 1] = {};  // by room: its mover's index + 1, 0 for none
  RoomLook Looks[MaxRooms + 1] = {};
  uint8_t SwitchTarget[MaxWalls] = {};  // by wall: the room a switch starts, 0 for no switch
  int ThingCount = 0;
  Thing Things[MaxThings] = {};
};

void CompleteWallLengths(World& world);

// Appends a mover and marks its room as moved by it.
void AddMover(World& world, const Mover& mover);
