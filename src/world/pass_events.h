// What happened in a pass's world step that can be heard: the viewer's
// footsteps, landings and bumps, the movers' starts, runs and stops, and the
// doors and switches of levels that have them. The step reports them; the
// sound subsystem places and mixes them. They are engine state like the rest
// of the world, so that a recorded walk replays to the same events.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "world/world.h"
#include "world/viewer.h"

enum class PassEventKind : uint8_t {
  Footstep,    // Variant: which of the steps; Strength: units walked this pass
  Landing,     // Strength: the speed of the fall's last step
  WallBump,    // Strength: the length of the refused step
  MoverStart,  // a mover leaves the floor it stood at; Source: the mover
  MoverRun,    // a mover's floor moved this pass; Source: the mover
  MoverStop,   // a mover reached a bound
  DoorRun,     // a door moved this pass; Source: the door (levels that have doors)
  DoorStop,    // a door came to rest, open or shut
  SwitchUse,   // the viewer used a switch
};

struct PassEvent {
  PassEventKind Kind;
  uint8_t Room;     // the room the sound comes from
  uint8_t Source;   // the mover or door; the footstep's variant
  int16_t X;        // where in the room: the viewer's position, or the room's middle
  int16_t Y;
  int16_t Z;        // the height it comes from
  int16_t Strength;
};

// Every mover's start or stop and run, and the viewer's few, fit.
constexpr int MaxPassEvents = 2 * MaxRooms + 16;

struct PassEvents {
  int Count = 0;
  std::array<PassEvent, MaxPassEvents> List{};

  void Clear() { Count = 0; }
  void Add(const PassEvent& event) {
    if (Count < MaxPassEvents) List[static_cast<size_t>(Count++)] = event;
  }
};

// A footstep every this many units walked on a floor; the first comes
// soon after the viewer sets off, so that a short walk is heard too.
constexpr int32_t Stride = 160;
constexpr int32_t FirstStepAfter = 24;
constexpr int FootstepVariants = 4;

// The viewer's walk between passes: the distance since the last footstep,
// the footsteps taken, and whether the last walk step was refused (a bump is
// heard once, not every pass that presses on the wall).
struct WalkState {
  int32_t SinceStep = Stride - FirstStepAfter;
  uint8_t Steps = 0;
  bool AgainstWall = false;
};

// The viewer's part of a pass: the walk from `before` to `after`, whether a
// walk step was refused, and the fall.
void ReportViewer(PassEvents& events, WalkState& walk, const Viewer& before, const Viewer& after,
                  bool refused, int16_t refusedStep);

// The movers' part: each mover's floor before the pass's step, by mover.
void ReportMovers(PassEvents& events, const World& world, const int16_t* floorsBefore);

// The hook for doors and switches: a level's door or switch reports itself
// through these from the step that moves or uses it.
void ReportDoor(PassEvents& events, const World& world, uint8_t door, uint8_t room, bool moving);
void ReportSwitch(PassEvents& events, const World& world, uint8_t room, int16_t x, int16_t y);

// The middle of a room's outline, where its floor's sounds come from.
void RoomMiddle(const World& world, uint8_t room, int16_t& x, int16_t& y);

// The integer square root, rounded down.
uint32_t SquareRoot(uint64_t n);
