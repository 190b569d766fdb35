// Whether the viewer can walk through each portal of a level, found by the
// movement's own test: walks straight across the portal at several points
// along it and with several step lengths, each step asked of MoveTest as a
// move in the game is.
#pragma once
#include <vector>

#include "world/level.h"

struct PortalWalk {
  int Wall;       // the portal wall, in the room walked from
  int From, Into; // rooms
  bool Crossed;   // some walk across it reached the room behind it
  int Blocker;    // when none did: the solid wall that held the viewer back, -1 when none did
};

// Every portal wall of the level, in wall order. The world's tables and the
// viewer are left as they were.
std::vector<PortalWalk> WalkThroughPortals(const Level& level);
