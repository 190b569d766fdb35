#include "world/movement.h"

#include "platform/controls.h"

int16_t HeadingSin;
int16_t HeadingCos;
int32_t TargetX;
int32_t TargetY;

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

// The position is 16-bit: the target wraps there before it is widened.
int32_t StepBack(int16_t from, int32_t step) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(from) -
                                                    static_cast<uint32_t>(step)));
}

}  // namespace

// Forward at Angle 0 goes towards smaller Y, at Angle 64 towards smaller X.
void MoveViewer() {
  const int32_t DX = Mul32(MoveStep, HeadingSin) / 256;
  const int32_t DY = Mul32(MoveStep, HeadingCos) / 256;
  TargetX = StepBack(PlayerX, DX);
  TargetY = StepBack(PlayerY, DY);
  if (MoveTest(CurrentRoom, true)) {
    PlayerX = static_cast<int16_t>(TargetX);
    PlayerY = static_cast<int16_t>(TargetY);
  } else {
    StopMove();
  }
}

// Each quotient is rounded by adding half the length before the truncating
// division; for a negative numerator that is not the nearest value, and the
// moves that pass depend on exactly this.
int32_t TargetSide(const Wall& wall, int32_t VertexX, int32_t VertexY) {
  const int32_t L = wall.Length;
  const int32_t H = static_cast<uint16_t>(wall.Length) >> 1;
  const int32_t A = Add32(Mul32(wall.DY, Sub32(TargetX, VertexX)), H) / L;
  const int32_t B = Add32(Mul32(wall.DX, Sub32(TargetY, VertexY)), H) / L;
  return Sub32(B, A);
}

// In a neighbouring room (CrossPortals false) portal walls are neither tested
// nor crossed, so a move crosses at most one portal, and a neighbour without
// solid walls takes any target beyond its portal. A target that the neighbour
// refuses may still pass the rest of this room's walls: the viewer then stands
// beyond the portal line, outside the polygon of its CurrentRoom.
bool MoveTest(int16_t room, bool CrossPortals) {
  const Room& r = Rooms[room];
  int32_t VertexX = r.X;
  int32_t VertexY = r.Y;
  const uint8_t first = static_cast<uint8_t>(r.FirstWall);
  const uint8_t last = static_cast<uint8_t>(r.LastWall);
  if (first > last) return true;
  for (uint8_t i = first;; ++i) {
    const Wall& W = Walls[i];
    if (CrossPortals || W.NextRoom == 0) {
      const int32_t Side = TargetSide(W, VertexX, VertexY);
      if (Side < WallClearance) {
        if (W.NextRoom == 0) return false;
        if (Side < 0) {
          CurrentRoom = W.NextRoom;
          if (MoveTest(W.NextRoom, false)) return true;
          CurrentRoom = room;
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
void ApplyGravity() {
  const int16_t F = Rooms[CurrentRoom].Floor;
  if (PlayerZ > F) {
    FallSpeed = static_cast<int16_t>(FallSpeed + 1);
    PlayerZ = static_cast<int16_t>(PlayerZ - FallSpeed);
  }
  if (PlayerZ <= F) {
    FallSpeed = 0;
    PlayerZ = F;
  }
}

void ResetMovement() {
  HeadingSin = HeadingCos = 0;
  TargetX = 0;
  TargetY = 0;
}
