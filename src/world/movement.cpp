// Placeholder until movement lands: the viewer stays put and does not fall.
#include "world/movement.h"

int32_t TargetX;
int32_t TargetY;

void MoveViewer() {}
bool MoveTest(int16_t, bool) { return true; }
void ApplyGravity() {}

void ResetMovement() {
  TargetX = 0;
  TargetY = 0;
}
