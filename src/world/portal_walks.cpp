#include "world/portal_walks.h"

#include <cmath>
#include <memory>

#include "world/world.h"
#include "world/movement.h"

namespace {

// A walk: from the point At on the portal straight out along Out, a step of
// Step units each time.
struct Walk {
  int Wall, From, Into;
  double AtX, AtY, OutX, OutY;
  int Step;
};

// The longest way beyond the portal that a walk tries: far enough that a
// solid wall on the portal's line no longer holds the viewer back.
constexpr int WalkBeyond = 3 * WallClearance;
constexpr int StepLengths[] = {3, 7, 12};
constexpr int PointsAlong = 7;

struct WalkOutcome {
  bool Crossed;
  int Blocker;
};

// The first solid wall of the room that refuses the target, -1 when none.
int RefusingWall(const World& world, const MoveTarget& target, int16_t room) {
  const Room& r = world.Rooms[room];
  int32_t x = r.X, y = r.Y;
  for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i) {
    const Wall& wall = world.Walls[i];
    if (wall.NextRoom == 0 && TargetSide(wall, target, x, y) < WallClearance) return i;
    x += wall.DX;
    y += wall.DY;
  }
  return -1;
}

// The only place that asks the movement. It walks each walk through the
// level's world with MoveTest step by step, as the game does: a refused step
// ends a walk, an accepted one moves the viewer on, into whichever room
// MoveTest leaves it in.
std::vector<WalkOutcome> AskMovement(const Level& level, const std::vector<Walk>& walks) {
  const auto world = std::make_unique<World>(level);
  CompleteWallLengths(*world);
  std::vector<WalkOutcome> outcomes;
  for (const Walk& walk : walks) {
    WalkOutcome outcome{false, -1};
    int16_t currentRoom = static_cast<int16_t>(walk.From);
    for (int beyond = walk.Step; beyond <= WalkBeyond && !outcome.Crossed; beyond += walk.Step) {
      const MoveTarget target{static_cast<int32_t>(std::lround(walk.AtX + walk.OutX * beyond)),
                              static_cast<int32_t>(std::lround(walk.AtY + walk.OutY * beyond))};
      const int16_t room = currentRoom;
      if (!MoveTest(*world, target, currentRoom, room, true)) {
        outcome.Blocker = RefusingWall(*world, target, room);
        break;
      }
      outcome.Crossed = currentRoom == walk.Into;
      if (currentRoom != room && !outcome.Crossed) break;  // into some other room
      if (!outcome.Crossed) outcome.Blocker = RefusingWall(*world, target, static_cast<int16_t>(walk.Into));
    }
    outcomes.push_back(outcome);
  }
  return outcomes;
}

}  // namespace

std::vector<PortalWalk> WalkThroughPortals(const Level& level) {
  std::vector<PortalWalk> portals;
  std::vector<Walk> walks;
  for (int r = 1; r <= level.RoomCount; ++r) {
    const Room& room = level.Rooms[r];
    double x = room.X, y = room.Y;
    for (int i = room.FirstWall & 0xFF; i <= (room.LastWall & 0xFF); ++i) {
      const Wall& w = level.Walls[i];
      if (w.NextRoom != 0) {
        portals.push_back({i, r, w.NextRoom, false, -1});
        // The room lies to the left of its walls: out is to the right.
        const double dx = w.DX, dy = w.DY, length = std::hypot(dx, dy);
        for (int k = 1; k <= PointsAlong; ++k)
          for (const int step : StepLengths) {
            const double t = static_cast<double>(k) / (PointsAlong + 1);
            walks.push_back({i, r, w.NextRoom, x + dx * t, y + dy * t, dy / length, -dx / length, step});
          }
      }
      x += w.DX;
      y += w.DY;
    }
  }
  const std::vector<WalkOutcome> outcomes = AskMovement(level, walks);
  size_t next = 0;
  for (PortalWalk& portal : portals) {
    int middleBlocker = -1;
    for (int n = 0; n < PointsAlong * static_cast<int>(std::size(StepLengths)); ++n, ++next) {
      portal.Crossed = portal.Crossed || outcomes[next].Crossed;
      if (n == PointsAlong / 2 * static_cast<int>(std::size(StepLengths))) middleBlocker = outcomes[next].Blocker;
    }
    portal.Blocker = portal.Crossed ? -1 : middleBlocker;
  }
  return portals;
}
