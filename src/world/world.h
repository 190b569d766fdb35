// The world in play: rooms, walls and the movers that ride their floors.
#pragma once
#include <cstdint>

struct Room {
  uint16_t Y;             // first vertex; note Y before X, both unsigned
  uint16_t X;
  int16_t Floor;
  int16_t Height;         // the ceiling lies at Floor + Height
  uint8_t CeilingTexture; // 1-based texture numbers
  uint8_t FloorTexture;
  uint8_t Flags;          // RoomFlag bits
  int16_t FirstWall;      // only the low bytes are used, as an unsigned counter
  int16_t LastWall;
};

// The bits of Room.Flags; a portal has the flags of both its rooms.
enum RoomFlag : uint8_t {
  // On a lift: a portal whose flags are this one alone anchors its upper
  // step's texture at the step's lower edge.
  AnchorStepBelow = 1,
};

struct Wall {
  int16_t DX;             // step from this wall's start vertex to its end vertex
  int16_t DY;
  int16_t Length;         // 0 until CompleteWallLengths fills it in
  uint8_t NextRoom;       // 0: solid; otherwise the room behind this portal
  uint8_t Texture;
};

// As large as an 8-bit room number and an 8-bit wall counter can reach, so
// that no level can index outside them.
constexpr int MaxRooms = 255;
constexpr int MaxWalls = 256;

// How a mover moves its room's floor each pass.
enum class MoverKind : uint8_t {
  Lift,  // one unit a pass, turning at its bounds
};

// A room whose floor moves by itself, as the level gives it and as it plays.
struct Mover {
  uint8_t Room;
  MoverKind Kind;
  int16_t Low;   // a lift's floor at or below Low turns it upward
  int16_t High;  // one at or above High turns it downward
  int16_t Step;  // +1 or -1 while the loop runs
};

struct World {
  int RoomCount = 0;
  int WallCount = 0;
  Room Rooms[MaxRooms + 1] = {};  // 1..RoomCount; entry 0 is no room
  Wall Walls[MaxWalls] = {};      // 0..WallCount - 1
  int MoverCount = 0;
  Mover Movers[MaxRooms] = {};    // in the order the level lists them
};

void CompleteWallLengths(World& world);

// Every mover starts downward.
void StartMovers(World& world);
// Moves each mover's floor by its kind.
void MoveMovers(World& world);
