// The walls that the view has shown: one bit per wall of the level, set by
// the traversal once any column of the wall is drawn open, for the map.
#pragma once
#include <bitset>

#include "world/world.h"

using WallsSeen = std::bitset<MaxWalls>;
