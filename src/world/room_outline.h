// The rooms of a level as outlines on the ground, and whether two of them
// share ground.
#pragma once
#include <cstdint>
#include <vector>

#include "world/level.h"

struct GroundPoint {
  int64_t X, Y;
};

// The room's vertices in the order of its walls, counter-clockwise.
std::vector<GroundPoint> RoomOutline(const Level& level, int room);

// Whether the insides of two convex, counter-clockwise outlines overlap:
// rooms that only touch along a side or at a corner do not. When they do,
// (x, y) is the middle of the ground they share.
bool InsidesOverlap(const std::vector<GroundPoint>& a, const std::vector<GroundPoint>& b, double& x, double& y);
