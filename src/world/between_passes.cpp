#include "world/between_passes.h"

#include <cmath>

#include "platform/wrap16.h"
#include "world/movement.h"

PassStart KeepPassStart(const World& world, const Viewer& viewer) {
  PassStart start;
  start.viewer = viewer;
  for (int i = 0; i < world.MoverCount; ++i) {
    const Room& room = world.Rooms[world.Movers[i].Room];
    start.MoverFloors[i] = room.Floor;
    start.MoverHeights[i] = room.Height;
  }
  return start;
}

namespace {

// Halves go to the even number: a step of 5 at t = 0.5 gives 2, a step of 7 gives 4.
int32_t PartOf(int32_t step, double t) { return static_cast<int32_t>(std::nearbyint(step * t)); }

// The side of the portal from `from` into `to` that the point lies on:
// positive on from's side. Without such a portal the point counts as beyond.
int32_t SideOfPortal(const World& world, int16_t from, int16_t to, const MoveTarget& point) {
  const Room& r = world.Rooms[from];
  int32_t VertexX = r.X;
  int32_t VertexY = r.Y;
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first > last) return -1;
  for (uint8_t i = first;; ++i) {
    const Wall& wall = world.Walls[i];
    if (wall.NextRoom == to && wall.Length != 0) return TargetSide(wall, point, VertexX, VertexY);
    VertexX += wall.DX;
    VertexY += wall.DY;
    if (i == last) break;
  }
  return -1;
}

}  // namespace

int16_t Between16(int16_t a, int16_t b, double t) {
  // From 32760 to -32760 the step wraps to 16, so halfway is -32768 and not 0.
  const int16_t step = Wrap16(b - a);
  return Wrap16(a + PartOf(step, t));
}

uint8_t AngleBetween(uint8_t a, uint8_t b, double t) {
  // From 250 to 6 the step is 12, so halfway is 0; an exact half turn becomes -128 and goes
  // backwards.
  const int8_t step = static_cast<int8_t>(static_cast<uint8_t>(b - a));
  return static_cast<uint8_t>(a + PartOf(step, t));
}

Viewer ViewerBetween(const World& world, const Viewer& start, const Viewer& end, double t) {
  // Starting from the end's viewer leaves whatever is not blended below at its final value.
  Viewer v = end;
  v.PlayerX = Between16(start.PlayerX, end.PlayerX, t);
  v.PlayerY = Between16(start.PlayerY, end.PlayerY, t);
  v.PlayerZ = Between16(start.PlayerZ, end.PlayerZ, t);
  v.Angle = AngleBetween(start.Angle, end.Angle, t);
  v.Pitch = Between16(start.Pitch, end.Pitch, t);
  if (start.CurrentRoom != end.CurrentRoom && t < 1) {
    const MoveTarget point{v.PlayerX, v.PlayerY};
    // A point exactly on the portal's line still belongs to the start's room. If no portal joins
    // the two rooms directly, the result is -1 and the end's room stands.
    if (SideOfPortal(world, start.CurrentRoom, end.CurrentRoom, point) >= 0) v.CurrentRoom = start.CurrentRoom;
  }
  return v;
}

void EdgesBetween(World& between, const World& end, const PassStart& start, double t) {
  for (int i = 0; i < end.MoverCount; ++i) {
    const uint8_t room = end.Movers[i].Room;
    between.Rooms[room].Floor = Between16(start.MoverFloors[i], end.Rooms[room].Floor, t);
    between.Rooms[room].Height = Between16(start.MoverHeights[i], end.Rooms[room].Height, t);
  }
}
