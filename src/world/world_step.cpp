#include "world/world_step.h"

#include "world/movement.h"
#include "world/use_ahead.h"

void TakeHeading(Viewer& viewer, const TrigTables& trig) {
  viewer.HeadingSin = trig.SinTable[viewer.Angle];
  viewer.HeadingCos = trig.CosTable[viewer.Angle];
}

void ApplyControls(const World& world, Viewer& viewer, const PassControls& input, const TrigTables& trig) {
  const ControlState& c = input.Controls;
  if (input.LevelViewHeld)
    viewer.Pitch = 0;
  else
    viewer.Pitch = static_cast<int16_t>(viewer.Pitch + c.PitchStep);
  if (c.TurnStep != 0) {
    viewer.Angle = static_cast<uint8_t>(viewer.Angle + c.TurnStep);
    TakeHeading(viewer, trig);
  }
  if (c.MoveStep != 0) MoveViewer(world, viewer, input.Controls);
  if (c.StrafeStep != 0) SidestepViewer(world, viewer, input.Controls);
}

// Doors and switches change state here and in their movers only: use starts
// them, the movers' step moves them.
void UseControls(World& world, const Viewer& viewer, const PassControls& input) {
  if (input.Controls.UseStep) UseAhead(world, viewer);
}

// The controls were read at the end of the pass before; applying them here,
// after the movers rather than before, changes nothing: a walk never reads a
// floor, and the movers read nothing of the viewer.
void StepWorld(World& world, Viewer& viewer, const PassControls& input, const TrigTables& trig) {
  MoveMovers(world, viewer);
  ApplyControls(world, viewer, input, trig);
  UseControls(world, viewer, input);
  ApplyGravity(world, viewer);
}
