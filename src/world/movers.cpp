#include "world/movers.h"

#include <algorithm>
#include <array>

#include "world/viewer.h"
#include "world/world.h"

namespace {

void StartLift(Mover& lift, Room&) { lift.Step = -1; }

void MoveLift(Mover& lift, Room& room, bool) {
  room.Floor = static_cast<int16_t>(room.Floor + lift.Step);
  if (room.Floor <= lift.Low) lift.Step = 1;
  if (room.Floor >= lift.High) lift.Step = -1;
}

void StartTriggeredLift(Mover& lift, Room&) {
  lift.Step = 0;
  lift.Phase = MoverPhase::Still;
}

// From either end to the other; from between them, or beyond them, to High.
void TriggerLift(Mover& lift, const Room& room) {
  if (lift.Phase != MoverPhase::Still) return;
  lift.Goal = room.Floor == lift.High ? lift.Low : lift.High;
  lift.Step = lift.Goal > room.Floor ? 1 : -1;
  lift.Phase = MoverPhase::Opening;
}

void MoveTriggeredLift(Mover& lift, Room& room, bool) {
  if (lift.Phase != MoverPhase::Opening) return;
  room.Floor = static_cast<int16_t>(room.Floor + lift.Step);
  if (room.Floor == lift.Goal) {
    lift.Step = 0;
    lift.Phase = MoverPhase::Still;
  }
}

// A door starts closed, its ceiling on its floor; High is its open height.
void StartDoor(Mover& door, Room& room) {
  room.Height = 0;
  door.Phase = MoverPhase::Still;
  door.Timer = 0;
}

void TriggerDoor(Mover& door, const Room&) {
  if (door.Phase == MoverPhase::Waiting)
    door.Timer = door.Wait;
  else
    door.Phase = MoverPhase::Opening;
}

void MoveDoor(Mover& door, Room& room, bool viewerInside) {
  if (door.Phase == MoverPhase::Closing && viewerInside) door.Phase = MoverPhase::Opening;
  switch (door.Phase) {
    case MoverPhase::Still:
      break;
    case MoverPhase::Opening:
      room.Height = static_cast<int16_t>(std::min(room.Height + door.Speed, int{door.High}));
      if (room.Height == door.High) {
        door.Phase = MoverPhase::Waiting;
        door.Timer = door.Wait;
      }
      break;
    case MoverPhase::Waiting:
      // Open for Wait passes, the one it arrived in among them.
      if (--door.Timer > 0) break;
      door.Phase = MoverPhase::Closing;
      [[fallthrough]];
    case MoverPhase::Closing:
      room.Height = static_cast<int16_t>(std::max(room.Height - door.Speed, 0));
      if (room.Height == 0) door.Phase = MoverPhase::Still;
      break;
  }
}

constexpr std::array<MoverKindRow, 3> Kinds = {{
    {MoverKind::Lift, "lift", "", "lift", "lifts", MovingEdge::Floor, false, StartLift, MoveLift, nullptr},
    {MoverKind::TriggeredLift, "lift", "trigger", "triggered lift", "triggered lifts", MovingEdge::Floor, true,
     StartTriggeredLift, MoveTriggeredLift, TriggerLift},
    {MoverKind::Door, "door", "", "door", "doors", MovingEdge::Ceiling, true, StartDoor, MoveDoor, TriggerDoor},
}};

}  // namespace

std::span<const MoverKindRow> MoverKinds() { return Kinds; }

const MoverKindRow& KindOf(MoverKind kind) {
  for (const MoverKindRow& row : Kinds)
    if (row.Kind == kind) return row;
  return Kinds[0];
}

const MoverKindRow* KindOfLine(std::string_view keyword, std::string_view word) {
  for (const MoverKindRow& row : Kinds)
    if (row.Keyword == keyword && row.Word == word) return &row;
  return nullptr;
}

void StartMovers(World& world) {
  for (int i = 0; i < world.MoverCount; ++i) {
    Mover& mover = world.Movers[i];
    KindOf(mover.Kind).Start(mover, world.Rooms[mover.Room]);
  }
}

namespace {

// In the room, or standing on its ground though the walk left the viewer in
// the room beside it (beyond a portal that the room refused the step through).
bool ViewerIn(const World& world, int room, const Viewer& viewer) {
  if (viewer.CurrentRoom == room) return true;
  const Room& r = world.Rooms[room];
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first > last) return false;
  int64_t vx = r.X, vy = r.Y;
  for (int i = first; i <= last; ++i) {
    const Wall& w = world.Walls[i];
    if (int64_t{w.DX} * (viewer.PlayerY - vy) - int64_t{w.DY} * (viewer.PlayerX - vx) <= 0) return false;
    vx += w.DX;
    vy += w.DY;
  }
  return true;
}

}  // namespace

void MoveMovers(World& world, const Viewer& viewer) {
  for (int i = 0; i < world.MoverCount; ++i) {
    Mover& mover = world.Movers[i];
    const MoverKindRow& kind = KindOf(mover.Kind);
    // Only a door asks where the viewer is.
    const bool inside = kind.Kind == MoverKind::Door && ViewerIn(world, mover.Room, viewer);
    kind.Move(mover, world.Rooms[mover.Room], inside);
  }
}

void MoveMovers(World& world) { MoveMovers(world, Viewer{}); }

void TriggerMover(World& world, int mover) {
  Mover& m = world.Movers[mover];
  const MoverKindRow& kind = KindOf(m.Kind);
  if (kind.Trigger != nullptr) kind.Trigger(m, world.Rooms[m.Room]);
}

namespace {

bool DoorShut(const World& world, int room) {
  const int mover = world.MoverOf[room];
  return mover != 0 && world.Movers[mover - 1].Kind == MoverKind::Door && world.Rooms[room].Height < DoorPassHeight;
}

}  // namespace

bool PortalShut(const World& world, int room, int next) { return DoorShut(world, room) || DoorShut(world, next); }
