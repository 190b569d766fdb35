// One pass of the world: the movers, the controls of the pass before applied
// to the viewer (look, turn, walk), then gravity. The pass steps the world
// first and draws after, so that a pass that draws nothing still steps it.
#pragma once

#include "platform/controls.h"
#include "platform/video.h"
#include "world/pass_events.h"
#include "world/viewer.h"
#include "world/world.h"

// What the controls of a pass hand the world.
struct PassControls {
  ControlState&
      Controls;        // TurnStep, MoveStep, StrafeStep, PitchStep; a blocked walk or sidestep stops the buttons' speed
  bool LevelViewHeld;  // End: the pitch goes back to 0 instead of stepping
};

// HeadingSin and HeadingCos from the tables for the viewer's Angle.
void TakeHeading(Viewer& viewer, const TrigTables& trig);

// The step that the pass refused, 0 when every step it tried was taken.
int16_t ApplyControls(const World& world, Viewer& viewer, const PassControls& input, const TrigTables& trig);

// Use acts on what lies ahead of the viewer as it stands after its move; a
// switch pressed is heard.
void UseControls(World& world, const Viewer& viewer, const PassControls& input, PassEvents& events);

// The pass's step, with what can be heard of it in events (cleared first).
void StepWorld(World& world, Viewer& viewer, const PassControls& input, const TrigTables& trig, PassEvents& events,
               EventMemory& memory);
