// Walking with collision against solid walls, portal crossing, and falling.
#pragma once
#include <cstdint>

extern int32_t TargetX;
extern int32_t TargetY;

void MoveViewer();
bool MoveTest(int16_t room, bool CrossPortals);
void ApplyGravity();

void ResetMovement();
