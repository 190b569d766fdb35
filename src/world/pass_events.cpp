#include "world/pass_events.h"

#include "platform/wrap16.h"

uint32_t SquareRoot(uint64_t n) {
  uint64_t root = 0;
  for (uint64_t bit = uint64_t{1} << 62; bit != 0; bit >>= 2) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return static_cast<uint32_t>(root);
}

void RoomMiddle(const World& world, uint8_t room, int16_t& x, int16_t& y) {
  const Room& r = world.Rooms[room];
  int32_t vx = r.X;
  int32_t vy = r.Y;
  int64_t sumX = 0;
  int64_t sumY = 0;
  int32_t corners = 0;
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first <= last) {
    for (uint8_t i = first;; ++i) {
      sumX += vx;
      sumY += vy;
      ++corners;
      vx += world.Walls[i].DX;
      vy += world.Walls[i].DY;
      if (i == last) break;
    }
  }
  if (corners == 0) corners = 1, sumX = vx, sumY = vy;
  x = Wrap16(static_cast<int32_t>(sumX / corners));
  y = Wrap16(static_cast<int32_t>(sumY / corners));
}

namespace {

int32_t DistanceWalked(const Viewer& before, const Viewer& after) {
  const int64_t dx = Wrap16(after.PlayerX - before.PlayerX);
  const int64_t dy = Wrap16(after.PlayerY - before.PlayerY);
  return static_cast<int32_t>(SquareRoot(static_cast<uint64_t>(dx * dx + dy * dy)));
}

PassEvent AtViewer(PassEventKind kind, const Viewer& v, int16_t strength, uint8_t source = 0) {
  return {kind, static_cast<uint8_t>(v.CurrentRoom), source, v.PlayerX, v.PlayerY, v.PlayerZ, strength};
}

void ReportFootstep(PassEvents& events, WalkState& walk, const Viewer& before, const Viewer& after) {
  const bool onFloor = before.FallSpeed == 0 && after.FallSpeed == 0;
  const int32_t walked = onFloor ? DistanceWalked(before, after) : 0;
  if (walked == 0) {
    walk.SinceStep = Stride - FirstStepAfter;
    return;
  }
  walk.SinceStep += walked;
  if (walk.SinceStep < Stride) return;
  walk.SinceStep %= Stride;
  const auto variant = static_cast<uint8_t>(walk.Steps % FootstepVariants);
  walk.Steps = static_cast<uint8_t>(walk.Steps + 1);
  events.Add(AtViewer(PassEventKind::Footstep, after, Wrap16(walked), variant));
}

}  // namespace

void ReportViewer(PassEvents& events, WalkState& walk, const Viewer& before, const Viewer& after, bool refused,
                  int16_t refusedStep) {
  ReportFootstep(events, walk, before, after);
  if (before.FallSpeed > 0 && after.FallSpeed == 0)
    events.Add(AtViewer(PassEventKind::Landing, after, Wrap16(before.FallSpeed + 1)));
  if (refused && !walk.AgainstWall) events.Add(AtViewer(PassEventKind::WallBump, after, refusedStep));
  walk.AgainstWall = refused;
}

MoverEdges EdgesOf(const World& world, int mover) {
  const Room& room = world.Rooms[world.Movers[mover].Room];
  return {room.Floor, room.Height};
}

namespace {

PassEvent MoverEvent(const World& world, int mover, PassEventKind kind) {
  const uint8_t room = world.Movers[mover].Room;
  PassEvent event{kind, room, static_cast<uint8_t>(mover), 0, 0, world.Rooms[room].Floor, 1};
  RoomMiddle(world, room, event.X, event.Y);
  return event;
}

}  // namespace

void ReportMovers(PassEvents& events, std::array<Running, MaxRooms>& running, const World& world,
                  const MoverEdges* before) {
  for (int i = 0; i < world.MoverCount; ++i) {
    const Mover& mover = world.Movers[i];
    const MoverEdges now = EdgesOf(world, i);
    Running& was = running[static_cast<size_t>(i)];
    const Running is = now.Floor != before[i].Floor     ? Running::Floor
                       : now.Height != before[i].Height ? Running::Ceiling
                                                        : Running::None;
    if (is == Running::None) {
      if (was == Running::Floor) events.Add(MoverEvent(world, i, PassEventKind::MoverStop));
      if (was == Running::Ceiling) events.Add(MoverEvent(world, i, PassEventKind::DoorStop));
    } else if (is == Running::Ceiling) {
      events.Add(MoverEvent(world, i, PassEventKind::DoorRun));
    } else {
      events.Add(MoverEvent(world, i, PassEventKind::MoverRun));
      if (was != Running::Floor) events.Add(MoverEvent(world, i, PassEventKind::MoverStart));
      // At a bound it stops, and the pass after it starts again.
      if (now.Floor <= mover.Low || now.Floor >= mover.High) {
        events.Add(MoverEvent(world, i, PassEventKind::MoverStop));
        was = Running::None;
        continue;
      }
    }
    was = is;
  }
}

void ReportSwitch(PassEvents& events, const World& world, uint8_t room, int16_t x, int16_t y) {
  events.Add({PassEventKind::SwitchUse, room, 0, x, y, Wrap16(world.Rooms[room].Floor + 32), 1});
}
