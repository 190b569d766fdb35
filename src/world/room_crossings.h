// Which rooms the viewer can get into from which, and with how long a step,
// decided by MoveTest itself over every step the controls can make.
//
// The steps: a walk or a sidestep, forward or back, of every length from 1
// to MaxStepLength units at each of the 256 headings, as MoveViewer and
// SidestepViewer form them. A held key reaches a step of N units after N
// passes whether or not its steps were refused on the way (it gets there
// standing against a wall), and a mouse step is as long as the motion, so
// every one of them is a step a player can make; the bound keeps the search
// small and is far beyond what a walk reaches in a room.
//
// The ground: a viewer in a room can stand wherever a target is accepted in
// that room and lies inside its outline. That ground is one convex piece
// (every solid wall cuts it by a line), so once the viewer is in a room it
// can get anywhere on it with short steps; a crossing is a step from any
// point of it to a target that MoveTest hands to the other room.
#pragma once
#include <vector>

#include "world/world.h"

constexpr int MaxStepLength = 64;

struct RoomCrossing {
  int From = 0;
  int Into = 0;
  // The shortest step from anywhere in From that MoveTest accepts into Into;
  // 0 when no step of up to MaxStepLength units does.
  int ShortestStep = 0;
};

// One entry for every room and every other room that one of its portals
// leads into, in room order and then in the order of the portals. The world's
// wall lengths must be complete; the world is only read.
std::vector<RoomCrossing> FindRoomCrossings(const World& world);

// Indexed by room (1..RoomCount): whether some walk from the start room gets
// there.
std::vector<bool> ReachedRooms(const std::vector<RoomCrossing>& crossings, int roomCount, int startRoom);
