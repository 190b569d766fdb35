#include "world/use_ahead.h"

#include <cstdint>

namespace {

struct GroundLine {
  int64_t X0, Y0, X1, Y1;
};

// Positive on the room's side of the wall that starts at (vx, vy).
int64_t SideOf(const Wall& w, int64_t vx, int64_t vy, int64_t x, int64_t y) {
  return int64_t{w.DX} * (y - vy) - int64_t{w.DY} * (x - vx);
}

// The wall of the room through which the line leaves it within its length,
// -1 when the line ends inside. Its walls are convex, so the first wall
// that the line crosses from inside to outside is where it leaves.
int ExitWall(const World& world, int room, const GroundLine& line) {
  const Room& r = world.Rooms[room];
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first > last) return -1;
  int64_t vx = r.X, vy = r.Y;
  int best = -1;
  double bestAt = 2;
  for (int i = first; i <= last; ++i) {
    const Wall& w = world.Walls[i];
    const int64_t from = SideOf(w, vx, vy, line.X0, line.Y0);
    const int64_t to = SideOf(w, vx, vy, line.X1, line.Y1);
    if (from >= 0 && to < 0) {
      const double at = static_cast<double>(from) / static_cast<double>(from - to);
      if (at < bestAt) {
        bestAt = at;
        best = i;
      }
    }
    vx += w.DX;
    vy += w.DY;
  }
  return best;
}

bool IsDoor(const World& world, int room) {
  const int mover = world.MoverOf[room];
  return mover != 0 && world.Movers[mover - 1].Kind == MoverKind::Door;
}

// A room that nothing moves, or a lift that rides by itself, is not started.
void StartRoomsMover(World& world, int room) {
  const int mover = world.MoverOf[room];
  if (mover != 0) TriggerMover(world, mover - 1);
}

// The middle of a wall of a room.
void WallMiddle(const World& world, int room, int wall, int16_t& x, int16_t& y) {
  const Room& r = world.Rooms[room];
  int32_t vx = r.X, vy = r.Y;
  for (int i = r.FirstWall & 0xFF; i < wall; ++i) {
    vx += world.Walls[i].DX;
    vy += world.Walls[i].DY;
  }
  x = static_cast<int16_t>(vx + world.Walls[wall].DX / 2);
  y = static_cast<int16_t>(vy + world.Walls[wall].DY / 2);
}

}  // namespace

UseResult UseAhead(World& world, const Viewer& viewer) {
  const int64_t x = viewer.PlayerX, y = viewer.PlayerY;
  // As a walk steps: forward at Angle 0 goes towards smaller Y.
  const GroundLine line{x, y, x - int64_t{UseReach} * viewer.HeadingSin / 256,
                        y - int64_t{UseReach} * viewer.HeadingCos / 256};
  int room = viewer.CurrentRoom;
  for (int rooms = 0; rooms <= MaxRooms; ++rooms) {
    if (IsDoor(world, room)) {
      StartRoomsMover(world, room);
      return {UseResult::Door, static_cast<uint8_t>(room)};
    }
    const int wall = ExitWall(world, room, line);
    if (wall < 0) return {};
    const Wall& w = world.Walls[wall];
    if (w.NextRoom == 0) {
      if (world.SwitchTarget[wall] == 0) return {};
      StartRoomsMover(world, world.SwitchTarget[wall]);
      UseResult used{UseResult::Switch, static_cast<uint8_t>(room)};
      WallMiddle(world, room, wall, used.X, used.Y);
      return used;
    }
    if (!IsDoor(world, w.NextRoom) && PortalShut(world, room, w.NextRoom)) return {};
    room = w.NextRoom;
  }
  return {};
}
