// The level in play: rooms, walls, lifts and the viewer's state.
#pragma once
#include <cstdint>

struct Room {
  uint16_t Y;             // first vertex; note Y before X, both unsigned
  uint16_t X;
  int16_t Floor;
  int16_t Height;         // the ceiling lies at Floor + Height
  uint8_t CeilingTexture; // 1-based texture numbers
  uint8_t FloorTexture;
  uint8_t Flags;          // 1 on a lift: its portals anchor the upper step at its lower edge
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

// As large as an 8-bit room number and an 8-bit wall counter can reach, so
// that no level can index outside them.
constexpr int MaxRooms = 255;
constexpr int MaxWalls = 256;

extern Room Rooms[MaxRooms + 1];  // 1..RoomCount; entry 0 is no room
extern Wall Walls[MaxWalls];      // 0..WallCount - 1
extern int RoomCount;             // of the level in play
extern int WallCount;

// A room whose floor rides up and down by one unit per pass.
struct Lift {
  uint8_t Room;
  int16_t Low;   // a floor at or below Low turns the lift upward
  int16_t High;  // one at or above High turns it downward
  int16_t Step;  // +1 or -1 while the loop runs
};

extern Lift Lifts[MaxRooms];  // in the order the level lists them
extern int LiftCount;

// Viewer state.
extern int16_t PlayerX;
extern int16_t PlayerY;
extern int16_t CurrentRoom;
extern uint8_t Angle;      // 256 units per full turn
extern int16_t Pitch;      // vertical look offset in screen rows
extern int16_t PlayerZ;    // height of the feet; the eye is 32 units higher
extern int16_t FallSpeed;

void CompleteWallLengths();

// Every lift starts downward.
void StartLifts();
// Moves each lift's floor by its step, then turns it at its bounds.
void MoveLifts();

// Puts the tables, the lifts and the viewer of the level in play back to
// their start values.
void ResetWorld();
