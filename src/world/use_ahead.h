// The use control: what the viewer opens or presses by looking at it.
#pragma once

#include "world/world.h"
#include "world/viewer.h"

// How far ahead use reaches.
constexpr int UseReach = 96;

// Follows a line from the viewer's position along its heading for UseReach
// units, through open portals: the first door room it meets opens, the first
// switch wall starts its target; a solid wall that is no switch stops it.
// True when it acted on something.
bool UseAhead(World& world, const Viewer& viewer);
