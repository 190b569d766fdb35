// The use control: what the viewer opens or presses by looking at it.
#pragma once

#include "world/viewer.h"
#include "world/world.h"

// How far ahead use reaches.
constexpr int UseReach = 96;

// What use acted on.
struct UseResult {
  enum What : uint8_t { Nothing, Door, Switch } Acted = Nothing;
  uint8_t Room = 0;      // the door, or the room of the switch
  int16_t X = 0, Y = 0;  // a switch: the middle of its wall
};

// Follows a line from the viewer's position along its heading for UseReach
// units, through open portals: the first door room it meets opens, the first
// switch wall starts its target; a solid wall that is no switch stops it.
UseResult UseAhead(World& world, const Viewer& viewer);
