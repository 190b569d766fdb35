#include "world/level.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "world/level_description.h"

namespace {

constexpr int BuiltInRoomCount = 11;
constexpr int BuiltInWallCount = 41;

//                       Y    X  Floor Height Ceil Floor Flags First Last
constexpr Room StartRooms[BuiltInRoomCount + 1] = {
    {0, 0, 0, 0, 0, 0, 0, 1, 0},         // 0: no room, and no walls
    {0, 192, 20, 64, 1, 2, 1, 0, 2},       // 1: the lift
    {0, 192, 5, 128, 1, 1, 0, 3, 6},
    {0, 384, 10, 48, 1, 4, 0, 7, 9},
    {192, 0, 12, 64, 1, 4, 0, 10, 13},
    {192, 192, 0, 96, 1, 4, 0, 14, 17},    // 5: the start room
    {192, 384, 5, 64, 1, 4, 0, 18, 21},
    {384, 0, 10, 64, 1, 4, 0, 22, 24},
    {384, 192, 5, 96, 1, 4, 0, 25, 28},
    {384, 384, -15, 128, 1, 4, 0, 29, 31},
    {192, 576, 0, 64, 1, 4, 0, 32, 35},    // 10: the corridor
    {0, 1344, 0, 128, 1, 4, 0, 36, 40},
};

//                        DX    DY  Length Next Texture
constexpr Wall StartWalls[BuiltInWallCount] = {
    {0, 192, 192, 2, 1},      {-192, 0, 192, 4, 1},     {192, -192, 0, 0, 1},     // room 1
    {192, 0, 192, 0, 2},      {0, 192, 192, 3, 2},      {-192, 0, 192, 5, 2},
    {0, -192, 192, 1, 1},                                                         // room 2
    {192, 192, 0, 0, 3},      {-192, 0, 192, 6, 3},     {0, -192, 0, 2, 3},       // room 3
    {192, 0, 192, 1, 1},      {0, 192, 192, 5, 2},      {-192, 0, 192, 7, 2},
    {0, -192, 192, 0, 2},                                                         // room 4
    {192, 0, 192, 2, 1},      {0, 192, 192, 6, 1},      {-192, 0, 192, 8, 1},
    {0, -192, 192, 4, 2},                                                         // room 5
    {192, 0, 192, 3, 3},      {0, 192, 192, 10, 3},     {-192, 0, 192, 9, 3},
    {0, -192, 192, 5, 3},                                                         // room 6
    {192, 0, 192, 4, 2},      {0, 192, 192, 8, 2},      {-192, -192, 0, 0, 2},    // room 7
    {192, 0, 192, 5, 1},      {0, 192, 192, 9, 1},      {-192, 0, 192, 0, 1},
    {0, -192, 192, 7, 1},                                                         // room 8
    {192, 0, 192, 6, 4},      {-192, 192, 0, 0, 4},     {0, -192, 192, 8, 4},     // room 9
    {768, 0, 768, 0, 3},      {0, 192, 192, 11, 3},     {-768, 0, 768, 0, 4},
    {0, -192, 192, 6, 3},                                                         // room 10
    {192, 0, 192, 0, 4},      {0, 384, 384, 0, 4},      {-192, 0, 192, 0, 4},
    {0, -192, 192, 10, 4},    {0, -192, 192, 0, 4},                               // room 11
};


Level MakeBuiltInLevel() {
  Level level;
  level.RoomCount = BuiltInRoomCount;
  level.WallCount = BuiltInWallCount;
  for (Room& room : level.Rooms) room = StartRooms[0];  // no walls
  std::copy(std::begin(StartRooms), std::end(StartRooms), level.Rooms);
  std::copy(std::begin(StartWalls), std::end(StartWalls), level.Walls);
  level.LiftCount = 1;
  level.Lifts[0] = {1, -64, 96};
  level.StartX = 288;
  level.StartY = 288;
  level.StartRoom = 5;
  level.StartAngle = 0;
  return level;
}

const Level* InPlay = nullptr;

}  // namespace

Room Rooms[MaxRooms + 1];
Wall Walls[MaxWalls];
int RoomCount;
int WallCount;
Lift Lifts[MaxRooms];
int LiftCount;

int16_t PlayerX;
int16_t PlayerY;
int16_t CurrentRoom;
uint8_t Angle;
int16_t Pitch;
int16_t PlayerZ;
int16_t FallSpeed;

const Level& BuiltInLevel() {
  static const Level level = MakeBuiltInLevel();
  return level;
}

void UseLevel(const Level& level) { InPlay = &level; }
void UseBuiltInLevel() { InPlay = nullptr; }
const Level& LevelInPlay() { return InPlay != nullptr ? *InPlay : BuiltInLevel(); }

int HighestTextureNumber(const Level& level) {
  int highest = 0;
  for (int r = 1; r <= level.RoomCount; ++r)
    highest = std::max({highest, int{level.Rooms[r].CeilingTexture}, int{level.Rooms[r].FloorTexture}});
  for (int i = 0; i < level.WallCount; ++i) highest = std::max(highest, int{level.Walls[i].Texture});
  return highest;
}

int PortalPairs(const Level& level) {
  int portals = 0;
  for (int i = 0; i < level.WallCount; ++i) portals += level.Walls[i].NextRoom != 0;
  return portals / 2;
}

void CompleteWallLengths() {
  for (int i = 0; i < WallCount; ++i) {
    Wall& wall = Walls[i];
    if (wall.Length != 0) continue;
    const double dx = static_cast<float>(wall.DX);
    const double dy = static_cast<float>(wall.DY);
    wall.Length = static_cast<int16_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  }
}

void StartLifts() {
  for (int i = 0; i < LiftCount; ++i) Lifts[i].Step = -1;
}

void MoveLifts() {
  for (int i = 0; i < LiftCount; ++i) {
    Lift& lift = Lifts[i];
    int16_t& floor = Rooms[lift.Room].Floor;
    floor = static_cast<int16_t>(floor + lift.Step);
    if (floor <= lift.Low) lift.Step = 1;
    if (floor >= lift.High) lift.Step = -1;
  }
}

void ResetWorld() {
  const Level& level = LevelInPlay();
  std::copy(std::begin(level.Rooms), std::end(level.Rooms), Rooms);
  std::copy(std::begin(level.Walls), std::end(level.Walls), Walls);
  RoomCount = level.RoomCount;
  WallCount = level.WallCount;
  LiftCount = level.LiftCount;
  for (int i = 0; i < MaxRooms; ++i) {
    const LiftPlace& place = level.Lifts[i];
    Lifts[i] = {place.Room, place.Low, place.High, 0};
  }
  PlayerX = level.StartX;
  PlayerY = level.StartY;
  CurrentRoom = level.StartRoom;
  Angle = level.StartAngle;
  Pitch = 0;
  PlayerZ = Rooms[CurrentRoom].Floor;
  FallSpeed = 0;
}
