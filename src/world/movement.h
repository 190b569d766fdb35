// Walking with collision against solid walls, portal crossing, and falling.
#pragma once
#include <cstdint>

#include "world/level.h"

// SinTable[Angle] and CosTable[Angle]: the heading that the main loop keeps
// up to date for the movement, which reads it here.
extern int16_t HeadingSin;
extern int16_t HeadingCos;

// The point under test, shared by every level of MoveTest.
extern int32_t TargetX;
extern int32_t TargetY;

// Solid walls keep the viewer this far away.
constexpr int32_t WallClearance = 16;

void MoveViewer();
bool MoveTest(int16_t room, bool CrossPortals);
void ApplyGravity();

// The target's rounded signed distance from the line of the wall that starts
// at (VertexX, VertexY); positive on the room's side.
int32_t TargetSide(const Wall& wall, int32_t VertexX, int32_t VertexY);

void ResetMovement();
