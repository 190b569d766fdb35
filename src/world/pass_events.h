// What happened in a pass's world step that can be heard: the viewer's
// footsteps, landings and bumps, the movers' starts, runs and stops, and the
// doors and switches of levels that have them. The step reports them; the
// sound subsystem places and mixes them. They are engine state like the rest
// of the world, so that a recorded walk replays to the same events.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "world/viewer.h"
#include "world/world.h"

enum class PassEventKind : uint8_t {
  Footstep,    // Variant: which of the steps; Strength: units walked this pass
  Landing,     // Strength: the speed of the fall's last step
  WallBump,    // Strength: the length of the refused step
  MoverStart,  // a mover's floor sets off, or turns at a bound; Source: the mover
  MoverRun,    // a mover's floor moved this pass
  MoverStop,   // a mover's floor reached a bound, or came to rest
  DoorRun,     // a mover's ceiling (a door's) moved this pass; Source: the mover
  DoorStop,    // a mover's ceiling came to rest, open or shut
  SwitchUse,   // the viewer used a switch
};

struct PassEvent {
  PassEventKind Kind;
  uint8_t Room;    // the room the sound comes from
  uint8_t Source;  // the mover or door; the footstep's variant
  int16_t X;       // where in the room: the viewer's position, or the room's middle
  int16_t Y;
  int16_t Z;  // the height it comes from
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

// The movers' edges as a pass found them.
struct MoverEdges {
  int16_t Floor = 0;
  int16_t Height = 0;
};

// Which edge of a mover ran in the last pass.
enum class Running : uint8_t { None, Floor, Ceiling };

// What the reports remember from pass to pass: the walk, and which movers ran.
struct EventMemory {
  WalkState Walk;
  std::array<Running, MaxRooms> Movers{};
};

MoverEdges EdgesOf(const World& world, int mover);

// The viewer's part of a pass: the walk from `before` to `after`, whether a
// walk step was refused, and the fall.
void ReportViewer(PassEvents& events, WalkState& walk, const Viewer& before, const Viewer& after, bool refused,
                  int16_t refusedStep);

// The movers' part, from their edges before the pass's step, by mover. A
// mover whose floor moves is heard as a lift: it starts when it sets off
// and again as it turns at a bound, stops at a bound or when it comes to
// rest, and runs every pass it moves. One whose ceiling alone moves is heard
// as a door: its motor runs while it moves, and it stops when it comes to rest.
void ReportMovers(PassEvents& events, std::array<Running, MaxRooms>& running, const World& world,
                  const MoverEdges* before);

// The hook for switches: the step that uses one reports it here.
void ReportSwitch(PassEvents& events, const World& world, uint8_t room, int16_t x, int16_t y);

// The middle of a room's outline, where its floor's sounds come from.
void RoomMiddle(const World& world, uint8_t room, int16_t& x, int16_t& y);

// The integer square root, rounded down.
uint32_t SquareRoot(uint64_t n);
