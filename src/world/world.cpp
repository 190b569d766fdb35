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

void AddMover(World& world, const Mover& mover) {
  world.Movers[world.MoverCount++] = mover;
  world.MoverOf[mover.Room] = static_cast<uint8_t>(world.MoverCount);
}
