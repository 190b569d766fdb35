#include "world/world.h"

#include <cmath>

void CompleteWallLengths(World& world) {
  for (int i = 0; i < world.WallCount; ++i) {
    Wall& wall = world.Walls[i];
    if (wall.Length != 0) continue;
    const double dx = static_cast<float>(wall.DX);
    const double dy = static_cast<float>(wall.DY);
    wall.Length = static_cast<int16_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  }
}

void StartMovers(World& world) {
  for (int i = 0; i < world.MoverCount; ++i) world.Movers[i].Step = -1;
}

namespace {

void MoveLift(Mover& lift, int16_t& floor) {
  floor = static_cast<int16_t>(floor + lift.Step);
  if (floor <= lift.Low) lift.Step = 1;
  if (floor >= lift.High) lift.Step = -1;
}

}  // namespace

void MoveMovers(World& world) {
  for (int i = 0; i < world.MoverCount; ++i) {
    Mover& mover = world.Movers[i];
    int16_t& floor = world.Rooms[mover.Room].Floor;
    switch (mover.Kind) {
      case MoverKind::Lift:
        MoveLift(mover, floor);
        break;
    }
  }
}
