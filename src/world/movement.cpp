#include "world/movement.h"

#include "platform/wrap16.h"

namespace {

// The side test's products can leave the 32-bit range for far targets; they
// wrap as the 32-bit arithmetic they are defined in does.
int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The position is 16-bit: the target wraps there before it is widened. A
// step is at most 2^23 either way, so the difference itself cannot overflow.
int32_t StepBack(int16_t from, int32_t step) { return Wrap16(from - step); }

bool StepViewer(const World& world, Viewer& viewer, ControlState& controls, int16_t step, int32_t sin, int32_t cos) {
  const MoveTarget target = StepTarget(viewer.PlayerX, viewer.PlayerY, step, sin, cos);
  if (MoveTest(world, target, viewer.CurrentRoom, viewer.CurrentRoom, true)) {
    viewer.PlayerX = static_cast<int16_t>(target.TargetX);
    viewer.PlayerY = static_cast<int16_t>(target.TargetY);
    return true;
  }
  StopMove(controls);
  return false;
}

}  // namespace

// Forward at Angle 0 goes towards smaller Y, at Angle 64 towards smaller X.
MoveTarget StepTarget(int16_t x, int16_t y, int16_t step, int32_t sin, int32_t cos) {
  const int32_t dx = Mul32(step, sin) / 256;
  const int32_t dy = Mul32(step, cos) / 256;
  return {StepBack(x, dx), StepBack(y, dy)};
}

bool MoveViewer(const World& world, Viewer& viewer, ControlState& controls) {
  return StepViewer(world, viewer, controls, controls.MoveStep, viewer.HeadingSin, viewer.HeadingCos);
}

// The heading a quarter turn to the left, (sin, cos) of Angle + 64, is
// (cos, -sin) of Angle: taken from the heading itself, it is exact.
bool SidestepViewer(const World& world, Viewer& viewer, ControlState& controls) {
  return StepViewer(world, viewer, controls, controls.StrafeStep, viewer.HeadingCos, -int32_t{viewer.HeadingSin});
}

// Each quotient is rounded by adding half the length before the truncating
// division; for a negative numerator that is not the nearest value, and the
// moves that pass depend on exactly this.
int32_t TargetSide(const Wall& wall, const MoveTarget& target, int32_t VertexX, int32_t VertexY) {
  const int32_t length = wall.Length;
  const int32_t half = static_cast<uint16_t>(wall.Length) >> 1;
  const int32_t a = Add32(Mul32(wall.DY, Sub32(target.TargetX, VertexX)), half) / length;
  const int32_t b = Add32(Mul32(wall.DX, Sub32(target.TargetY, VertexY)), half) / length;
  return Sub32(b, a);
}

// In a neighbouring room (CrossPortals false) portal walls are neither tested
// nor crossed, so a move crosses at most one portal, and a neighbour without
// solid walls takes any target beyond its portal. A target that the neighbour
// refuses may still pass the rest of this room's walls: the viewer then stands
// beyond the portal line, outside the polygon of its CurrentRoom. A portal
// that a door shuts is a solid wall, at either level.
bool MoveTest(const World& world, const MoveTarget& target, int16_t& currentRoom, int16_t room, bool CrossPortals) {
  const Room& r = world.Rooms[room];
  int32_t VertexX = r.X;
  int32_t VertexY = r.Y;
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first > last) return true;
  for (uint8_t i = first;; ++i) {
    const Wall& W = world.Walls[i];
    const bool solid = W.NextRoom == 0 || PortalShut(world, room, W.NextRoom);
    if (CrossPortals || solid) {
      const int32_t Side = TargetSide(W, target, VertexX, VertexY);
      if (Side < WallClearance) {
        if (solid) return false;
        if (Side < 0) {
          currentRoom = W.NextRoom;
          if (MoveTest(world, target, currentRoom, W.NextRoom, false)) return true;
          currentRoom = room;
        }
      }
    }
    VertexX = Add32(VertexX, W.DX);
    VertexY = Add32(VertexY, W.DY);
    if (i == last) break;
  }
  return true;
}

// A floor above the feet lifts the viewer onto it at once; a lower one is
// reached by a fall that gains one unit of speed per frame.
void ApplyGravity(const World& world, Viewer& viewer) {
  const int16_t F = world.Rooms[viewer.CurrentRoom].Floor;
  if (viewer.PlayerZ > F) {
    viewer.FallSpeed = static_cast<int16_t>(viewer.FallSpeed + 1);
    viewer.PlayerZ = static_cast<int16_t>(viewer.PlayerZ - viewer.FallSpeed);
  }
  if (viewer.PlayerZ <= F) {
    viewer.FallSpeed = 0;
    viewer.PlayerZ = F;
  }
}
