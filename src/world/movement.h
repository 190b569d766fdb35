// Walking with collision against solid walls, portal crossing, and falling.
#pragma once
#include <cstdint>

#include "platform/controls.h"
#include "world/viewer.h"
#include "world/world.h"

// The point under test, shared by every level of MoveTest.
struct MoveTarget {
  int32_t TargetX = 0;
  int32_t TargetY = 0;
};

// Solid walls keep the viewer this far away.
constexpr int32_t WallClearance = 16;

// Tries the pass's step: moves the viewer, or stops the mouse buttons' speed
// and returns false.
bool MoveViewer(const World& world, Viewer& viewer, ControlState& controls);

// Tries the pass's sidestep, StrafeStep across the view (positive to the
// left), by the same test as a walk: moves the viewer, or stops the mouse
// buttons' speed and returns false.
bool SidestepViewer(const World& world, Viewer& viewer, ControlState& controls);

// Where a step of the given length along a heading (sin, cos) leads from
// (x, y): the point that a walk (heading sin, cos) or a sidestep (cos, -sin)
// asks MoveTest about.
MoveTarget StepTarget(int16_t x, int16_t y, int16_t step, int32_t sin, int32_t cos);

// Whether the target may be reached from room; a crossed portal leaves its
// room in currentRoom.
bool MoveTest(const World& world, const MoveTarget& target, int16_t& currentRoom, int16_t room, bool CrossPortals);

void ApplyGravity(const World& world, Viewer& viewer);

// The target's rounded signed distance from the line of the wall that starts
// at (VertexX, VertexY); positive on the room's side.
int32_t TargetSide(const Wall& wall, const MoveTarget& target, int32_t VertexX, int32_t VertexY);
