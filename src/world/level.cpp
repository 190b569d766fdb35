#include "world/level.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

namespace {

constexpr int BuiltInRoomCount = 11;
constexpr int BuiltInWallCount = 41;

// clang-format off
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
// clang-format on

// clang-format off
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
// clang-format on

}  // namespace

Level BuiltInLevel() {
  Level level;
  level.RoomCount = BuiltInRoomCount;
  level.WallCount = BuiltInWallCount;
  for (Room& room : level.Rooms) room = StartRooms[0];  // no walls
  std::copy(std::begin(StartRooms), std::end(StartRooms), level.Rooms);
  std::copy(std::begin(StartWalls), std::end(StartWalls), level.Walls);
  AddMover(level, {1, MoverKind::Lift, -64, 96, 0});
  level.StartX = 288;
  level.StartY = 288;
  level.StartRoom = 5;
  level.StartAngle = 0;
  return level;
}

namespace {

bool SameRoom(const Room& a, const Room& b) {
  return a.Y == b.Y && a.X == b.X && a.Floor == b.Floor && a.Height == b.Height &&
         a.CeilingTexture == b.CeilingTexture && a.FloorTexture == b.FloorTexture && a.Flags == b.Flags &&
         a.FirstWall == b.FirstWall && a.LastWall == b.LastWall;
}

bool SameWall(const Wall& a, const Wall& b) {
  return a.DX == b.DX && a.DY == b.DY && a.Length == b.Length && a.NextRoom == b.NextRoom && a.Texture == b.Texture;
}

bool SameMover(const Mover& a, const Mover& b) {
  return a.Room == b.Room && a.Kind == b.Kind && a.Low == b.Low && a.High == b.High;
}

}  // namespace

bool IsBuiltInLevel(const Level& level) {
  const Level built = BuiltInLevel();
  if (level.RoomCount != built.RoomCount || level.WallCount != built.WallCount ||
      level.MoverCount != built.MoverCount || level.ThingCount != 0 ||
      std::tie(level.StartX, level.StartY, level.StartRoom, level.StartAngle) !=
          std::tie(built.StartX, built.StartY, built.StartRoom, built.StartAngle))
    return false;
  for (int r = 1; r <= built.RoomCount; ++r)
    if (!SameRoom(level.Rooms[r], built.Rooms[r]) || level.Looks[r].Light != 0 || level.Looks[r].Sky != 0) return false;
  // A file leaves the wall lengths to the start-up, the compiled table holds
  // most of them: both are compared as the start-up completes them.
  const auto walls = std::make_unique<World>(level), builtWalls = std::make_unique<World>(built);
  CompleteWallLengths(*walls);
  CompleteWallLengths(*builtWalls);
  for (int i = 0; i < built.WallCount; ++i)
    if (!SameWall(walls->Walls[i], builtWalls->Walls[i]) || level.SwitchTarget[i] != 0) return false;
  for (int i = 0; i < built.MoverCount; ++i)
    if (!SameMover(level.Movers[i], built.Movers[i])) return false;
  return true;
}

Viewer StartViewer(const Level& level) {
  Viewer viewer;
  viewer.PlayerX = level.StartX;
  viewer.PlayerY = level.StartY;
  viewer.CurrentRoom = level.StartRoom;
  viewer.Angle = level.StartAngle;
  viewer.PlayerZ = level.Rooms[level.StartRoom].Floor;
  return viewer;
}

int HighestTextureNumber(const Level& level) {
  int highest = 0;
  for (int r = 1; r <= level.RoomCount; ++r)
    highest = std::max({highest, int{level.Rooms[r].CeilingTexture}, int{level.Rooms[r].FloorTexture}});
  for (int i = 0; i < level.WallCount; ++i) highest = std::max(highest, int{level.Walls[i].Texture});
  for (int r = 1; r <= level.RoomCount; ++r) highest = std::max(highest, int{level.Looks[r].Sky});
  for (int i = 0; i < level.ThingCount; ++i) highest = std::max(highest, int{level.Things[i].Texture});
  return highest;
}

// Halving relies on each portal having exactly one twin, which CheckTwins enforces for level
// files. The built-in level has 28 portal walls, so 14 pairs.
int PortalPairs(const Level& level) {
  int portals = 0;
  for (int i = 0; i < level.WallCount; ++i) portals += level.Walls[i].NextRoom != 0;
  return portals / 2;
}
