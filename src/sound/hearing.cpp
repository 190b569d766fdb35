#include "sound/hearing.h"

#include <array>
#include <cstddef>

#include "platform/wrap16.h"
#include "sound/sound_format.h"
#include "world/pass_events.h"

namespace {

bool IsRoom(const World& world, int room) { return room >= 1 && room <= world.RoomCount; }

// The room's neighbours through its portals, in wall order.
template <typename Visit>
void ForEachNeighbour(const World& world, int room, Visit visit) {
  const Room& r = world.Rooms[room];
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first > last) return;
  for (uint8_t i = first;; ++i) {
    const uint8_t next = world.Walls[i].NextRoom;
    if (next != 0 && IsRoom(world, next)) visit(next);
    if (i == last) break;
  }
}

// Each portal halves the sound.
int32_t ThroughPortals(int32_t gain, int portals) { return gain >> portals; }

int32_t FallenOff(int32_t gain, uint32_t distance) {
  return static_cast<int32_t>(int64_t{gain} * HalfLoudDistance / (HalfLoudDistance + int64_t{distance}));
}

// Left of the heading, in 1/256 of the distance across: from -256 (right) to 256 (left).
int32_t Pan(const Viewer& viewer, int32_t rx, int32_t ry) {
  const uint32_t across = SquareRoot(static_cast<uint64_t>(int64_t{rx} * rx + int64_t{ry} * ry));
  if (across == 0) return 0;
  // A step to the left is (-cos, sin) of the heading.
  const int64_t side = -int64_t{viewer.HeadingCos} * rx + int64_t{viewer.HeadingSin} * ry;
  int64_t pan = side / static_cast<int64_t>(across);
  if (pan > 256) pan = 256;
  if (pan < -256) pan = -256;
  return static_cast<int32_t>(pan);
}

}  // namespace

int PortalsBetween(const World& world, int from, int to) {
  if (!IsRoom(world, from) || !IsRoom(world, to)) return -1;
  std::array<int8_t, MaxRooms + 1> depth;
  depth.fill(-1);
  std::array<uint8_t, MaxRooms + 1> queue{};
  int head = 0;
  int tail = 0;
  depth[static_cast<size_t>(from)] = 0;
  queue[static_cast<size_t>(tail++)] = static_cast<uint8_t>(from);
  while (head < tail) {
    const int room = queue[static_cast<size_t>(head++)];
    if (room == to) return depth[static_cast<size_t>(room)];
    const int8_t next = static_cast<int8_t>(depth[static_cast<size_t>(room)] + 1);
    if (next > MaxPortalsHeard) continue;
    ForEachNeighbour(world, room, [&](uint8_t neighbour) {
      if (depth[neighbour] >= 0) return;
      depth[neighbour] = next;
      queue[static_cast<size_t>(tail++)] = neighbour;
    });
  }
  return -1;
}

EarGains Hear(const World& world, const Viewer& viewer, const SoundPlace& place, int32_t loudness) {
  const int portals = PortalsBetween(world, viewer.CurrentRoom, place.Room);
  if (portals < 0) return {};
  const int32_t rx = Wrap16(place.X - viewer.PlayerX);
  const int32_t ry = Wrap16(place.Y - viewer.PlayerY);
  const int32_t rz = place.Z - (viewer.PlayerZ + 32);
  const uint32_t distance = SquareRoot(static_cast<uint64_t>(int64_t{rx} * rx + int64_t{ry} * ry + int64_t{rz} * rz));
  const int32_t gain = FallenOff(ThroughPortals(loudness, portals), distance);
  const int32_t pan = Pan(viewer, rx, ry);
  // The far ear still hears a third of what the near one does.
  return {gain * (512 + pan) / 768, gain * (512 - pan) / 768};
}
