// The built-in level: rooms, walls and the viewer's state.
#pragma once
#include <cstdint>

struct Room {
  uint16_t Y;             // first vertex; note Y before X, both unsigned
  uint16_t X;
  int16_t Floor;
  int16_t Height;         // the ceiling lies at Floor + Height
  uint8_t CeilingTexture; // 1-based texture numbers
  uint8_t FloorTexture;
  uint8_t Flags;          // 1 on the lift: its portals anchor the upper step at its lower edge
  int16_t FirstWall;      // only the low bytes are used, as an unsigned counter
  int16_t LastWall;
};

struct Wall {
  int16_t DX;             // step from this wall's start vertex to its end vertex
  int16_t DY;
  int16_t Length;         // 0 until CompleteWallLengths fills it in
  uint8_t NextRoom;       // 0: solid; otherwise the room behind this portal
  uint8_t Texture;
};

constexpr int RoomCount = 11;
constexpr int WallCount = 41;
constexpr int LiftRoom = 1;
constexpr int HighestTextureUsed = 4;

extern Room Rooms[RoomCount + 1];  // 1..RoomCount; entry 0 is no room
extern Wall Walls[WallCount];

// Viewer state.
extern int16_t PlayerX;
extern int16_t PlayerY;
extern int16_t CurrentRoom;
extern uint8_t Angle;      // 256 units per full turn
extern int16_t Pitch;      // vertical look offset in screen rows
extern int16_t PlayerZ;    // height of the feet; the eye is 32 units higher
extern int16_t FallSpeed;

void CompleteWallLengths();

// Puts the level tables and the viewer back to their start values.
void ResetWorld();
