// The world as it stood between two passes: the viewer and the movers'
// floors taken part of the way from the state before a pass's world step to
// the state after it. Only what a frame shows is taken between; the passes
// themselves never see it.
#pragma once
#include <array>
#include <cstdint>

#include "world/viewer.h"
#include "world/world.h"

// What a pass's world step changes that a frame shows, kept before the step.
struct PassStart {
  Viewer viewer;
  std::array<int16_t, MaxRooms> MoverFloors{};   // the floor of each mover's room, by mover
  std::array<int16_t, MaxRooms> MoverHeights{};  // and its ceiling's height above the floor
};

PassStart KeepPassStart(const World& world, const Viewer& viewer);

// The way from a to b, a fraction t of it (0 gives a, 1 gives b), rounded
// half to even. Positions wrap at 16 bits and angles at a full turn, so both
// go the short way round.
int16_t Between16(int16_t a, int16_t b, double t);
uint8_t AngleBetween(uint8_t a, uint8_t b, double t);

// The viewer part of the way from the start to the end of a pass: position,
// height, angle and pitch taken between, in the room that holds the position
// (the start's room until the position crosses the portal into the end's).
// The heading is left as the end's: only the walk reads it.
Viewer ViewerBetween(const World& world, const Viewer& start, const Viewer& end, double t);

// The movers' floors and ceilings of `between` (a copy of the world at the
// pass's end) taken part of the way from their start: every edge a mover
// moves, whatever its kind.
void EdgesBetween(World& between, const World& end, const PassStart& start, double t);
