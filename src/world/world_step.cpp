#include "world/world_step.h"

#include "platform/wrap16.h"
#include "world/movement.h"
#include "world/use_ahead.h"

void TakeHeading(Viewer& viewer, const TrigTables& trig) {
  viewer.HeadingSin = trig.SinTable[viewer.Angle];
  viewer.HeadingCos = trig.CosTable[viewer.Angle];
}

int16_t ApplyControls(const World& world, Viewer& viewer, const PassControls& input, const TrigTables& trig) {
  const ControlState& c = input.Controls;
  if (input.LevelViewHeld)
    viewer.Pitch = 0;
  else
    viewer.Pitch = static_cast<int16_t>(viewer.Pitch + c.PitchStep);
  if (c.TurnStep != 0) {
    viewer.Angle = static_cast<uint8_t>(viewer.Angle + c.TurnStep);
    TakeHeading(viewer, trig);
  }
  // A refused walk stops the buttons' speed: its length is read first.
  const int16_t walk = c.MoveStep;
  const int16_t sidestep = c.StrafeStep;
  int16_t refused = 0;
  if (walk != 0 && !MoveViewer(world, viewer, input.Controls)) refused = walk;
  if (sidestep != 0 && !SidestepViewer(world, viewer, input.Controls) && refused == 0) refused = sidestep;
  return refused;
}

// Doors and switches change state here and in their movers only: use starts
// them, the movers' step moves them.
void UseControls(World& world, const Viewer& viewer, const PassControls& input, PassEvents& events) {
  if (!input.Controls.UseStep) return;
  const UseResult used = UseAhead(world, viewer);
  if (used.Acted == UseResult::Switch) ReportSwitch(events, world, used.Room, used.X, used.Y);
}

// The controls were read at the end of the pass before; applying them here,
// after the movers rather than before, changes nothing: a walk never reads a
// floor, and the movers read nothing of the viewer.
void StepWorld(World& world, Viewer& viewer, const PassControls& input, const TrigTables& trig, PassEvents& events,
               EventMemory& memory) {
  events.Clear();
  const Viewer before = viewer;
  MoverEdges edges[MaxRooms];
  for (int i = 0; i < world.MoverCount; ++i) edges[i] = EdgesOf(world, i);
  MoveMovers(world, viewer);
  ReportMovers(events, memory.Movers, world, edges);
  const int16_t refused = ApplyControls(world, viewer, input, trig);
  UseControls(world, viewer, input, events);
  ApplyGravity(world, viewer);
  ReportViewer(events, memory.Walk, before, viewer, refused != 0, refused < 0 ? Wrap16(-refused) : refused);
}
