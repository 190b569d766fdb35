#include "world/room_crossings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/video.h"
#include "world/movement.h"

namespace {

constexpr int Span = 2 * MaxStepLength + 1;  // step components run from -MaxStepLength to MaxStepLength
constexpr uint8_t NoStep = 0xFF;

// For every step (vx, vy) from a standing point to a target, the shortest
// control step that makes it, and the least of those over a run of vx.
class StepTable {
 public:
  StepTable() : shortest_(Span * Span, NoStep) {
    TrigTables trig;
    BuildTrigTables(trig);
    for (int length = 1; length <= MaxStepLength; ++length)
      for (const int step : {length, -length})
        for (int angle = 0; angle < 256; ++angle) {
          const int32_t sin = trig.SinTable[angle], cos = trig.CosTable[angle];
          Mark(StepTarget(0, 0, static_cast<int16_t>(step), sin, cos), length);   // a walk
          Mark(StepTarget(0, 0, static_cast<int16_t>(step), cos, -sin), length);  // a sidestep
        }
    BuildRunMinima();
  }

  // The shortest step over vx in [from, to] at vy; NoStep when none.
  uint8_t Least(int vy, int from, int to) const {
    from = std::max(from, -MaxStepLength);
    to = std::min(to, MaxStepLength);
    if (from > to || vy < -MaxStepLength || vy > MaxStepLength) return NoStep;
    const int a = from + MaxStepLength, b = to + MaxStepLength;
    int level = 0;
    while ((2 << level) <= b - a + 1) ++level;
    const std::vector<uint8_t>& row = minima_[static_cast<size_t>(level)];
    const size_t base = static_cast<size_t>(vy + MaxStepLength) * Span;
    return std::min(row[base + static_cast<size_t>(a)], row[base + static_cast<size_t>(b - (1 << level) + 1)]);
  }

 private:
  // The target lies at -(vx, vy) from where the step starts.
  void Mark(const MoveTarget& target, int length) {
    const int vx = -target.TargetX, vy = -target.TargetY;
    if (vx < -MaxStepLength || vx > MaxStepLength || vy < -MaxStepLength || vy > MaxStepLength) return;
    uint8_t& at = shortest_[static_cast<size_t>((vy + MaxStepLength) * Span + vx + MaxStepLength)];
    at = std::min(at, static_cast<uint8_t>(length));
  }

  // minima_[k][row + i]: the least of 2^k entries from i on.
  void BuildRunMinima() {
    minima_.push_back(shortest_);
    for (int width = 2; width <= Span; width *= 2) {
      const std::vector<uint8_t>& before = minima_.back();
      std::vector<uint8_t> next(before.size(), NoStep);
      for (size_t row = 0; row < before.size(); row += Span)
        for (int i = 0; i + width <= Span; ++i)
          next[row + static_cast<size_t>(i)] =
              std::min(before[row + static_cast<size_t>(i)], before[row + static_cast<size_t>(i + width / 2)]);
      minima_.push_back(std::move(next));
    }
  }

  std::vector<uint8_t> shortest_;
  std::vector<std::vector<uint8_t>> minima_;
};

// A wall with the vertex it starts at, as MoveTest walks to it.
struct PlacedWall {
  const Wall* W;
  int32_t VertexX, VertexY;
};

std::vector<PlacedWall> PlacedWalls(const World& world, int room) {
  const Room& r = world.Rooms[room];
  std::vector<PlacedWall> walls;
  int32_t x = r.X, y = r.Y;
  const int first = r.FirstWall & 0xFF, last = r.LastWall & 0xFF;
  for (int i = first; i <= last; ++i) {
    const Wall& w = world.Walls[i];
    walls.push_back({&w, x, y});
    x += w.DX;
    y += w.DY;
  }
  return walls;
}

// "The target lies less than Level units inside the wall's line": one of the
// conditions that MoveTest's answer is made of.
struct SideCondition {
  PlacedWall Wall;
  int32_t Level;
  bool Holds(int32_t x, int32_t y) const { return TargetSide(*Wall.W, {x, y}, Wall.VertexX, Wall.VertexY) < Level; }
};

struct Run {
  int32_t From, To;  // x, both included
};

// What the ground of one row is to a room: where the viewer can stand, and
// where a target is handed to each other room.
struct RowGround {
  std::vector<Run> Stand;
  std::vector<std::pair<int, std::vector<Run>>> Into;  // (room, runs), few

  std::vector<Run>& Targets(int room) {
    for (auto& [into, runs] : Into)
      if (into == room) return runs;
    return Into.emplace_back(room, std::vector<Run>{}).second;
  }
  const std::vector<Run>* TargetsOf(int room) const {
    for (const auto& [into, runs] : Into)
      if (into == room) return &runs;
    return nullptr;
  }
};

// A wall's side of a target changes monotonically along a row (its two
// rounded quotients do; a level's corners, 0 to 16383, keep their products
// far inside 32 bits), so each condition changes at most once there, and
// between the places where one does MoveTest's answer is the same: asking it
// once for each such stretch answers for every point of the row.
class RoomGround {
 public:
  RoomGround(const World& world, int room) : world_(world), room_(room), walls_(PlacedWalls(world, room)) {
    for (const PlacedWall& w : walls_) {
      conditions_.push_back({w, 0});
      conditions_.push_back({w, WallClearance});
      if (w.W->NextRoom == 0) continue;
      for (const PlacedWall& n : PlacedWalls(world, w.W->NextRoom))
        if (n.W->NextRoom == 0) conditions_.push_back({n, WallClearance});
    }
  }

  RowGround Row(int32_t y, int32_t from, int32_t to) const {
    std::vector<int32_t> starts = {from};
    for (const SideCondition& c : conditions_) {
      const int32_t change = FirstChange(c, y, from, to);
      if (change <= to) starts.push_back(change);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    RowGround ground;
    for (size_t k = 0; k < starts.size(); ++k) {
      const Run run{starts[k], k + 1 < starts.size() ? starts[k + 1] - 1 : to};
      const MoveTarget target{run.From, y};
      int16_t current = static_cast<int16_t>(room_);
      if (!MoveTest(world_, target, current, static_cast<int16_t>(room_), true)) continue;
      if (current != room_)
        Add(ground.Targets(current), run);
      else if (Inside(target))
        Add(ground.Stand, run);
    }
    return ground;
  }

 private:
  // The first x after from where the condition differs from its value at
  // from; to + 1 when it does not change.
  static int32_t FirstChange(const SideCondition& c, int32_t y, int32_t from, int32_t to) {
    const bool atFrom = c.Holds(from, y);
    if (c.Holds(to, y) == atFrom) return to + 1;
    int32_t same = from, differs = to;
    while (differs - same > 1) {
      const int32_t middle = same + (differs - same) / 2;
      (c.Holds(middle, y) == atFrom ? same : differs) = middle;
    }
    return differs;
  }

  bool Inside(const MoveTarget& target) const {
    return std::all_of(walls_.begin(), walls_.end(),
                       [&](const PlacedWall& w) { return TargetSide(*w.W, target, w.VertexX, w.VertexY) >= 0; });
  }

  static void Add(std::vector<Run>& runs, const Run& run) {
    if (!runs.empty() && runs.back().To + 1 == run.From)
      runs.back().To = run.To;
    else
      runs.push_back(run);
  }

  const World& world_;
  int room_;
  std::vector<PlacedWall> walls_;
  std::vector<SideCondition> conditions_;
};

struct Box {
  int32_t X0, Y0, X1, Y1;
};

// The room's outline's bounds, within the 16-bit positions a viewer can have.
Box Bounds(const std::vector<PlacedWall>& walls) {
  Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const PlacedWall& w : walls) {
    box = {std::min(box.X0, w.VertexX), std::min(box.Y0, w.VertexY), std::max(box.X1, w.VertexX),
           std::max(box.Y1, w.VertexY)};
  }
  return {std::max(box.X0, int32_t{INT16_MIN}), std::max(box.Y0, int32_t{INT16_MIN}),
          std::min(box.X1, int32_t{INT16_MAX}), std::min(box.Y1, int32_t{INT16_MAX})};
}

// The rooms that the room's portals lead into, each once, in portal order.
std::vector<int> Neighbours(const World& world, int room) {
  std::vector<int> rooms;
  for (const PlacedWall& w : PlacedWalls(world, room)) {
    const int next = w.W->NextRoom;
    if (next != 0 && next != room && std::find(rooms.begin(), rooms.end(), next) == rooms.end()) rooms.push_back(next);
  }
  return rooms;
}

// The shortest step from a standing run of row y to a target run of row
// y - vy: the step's vx ranges over one interval. No step is shorter than
// either of its components, so the rows are taken nearest first and no
// farther than the best found so far.
uint8_t ShortestBetween(const StepTable& steps, const std::vector<RowGround>& rows, int32_t firstRow, int32_t standFrom,
                        int32_t standTo, int into) {
  uint8_t best = NoStep;
  for (size_t at = 0; at < rows.size() && best > 1; ++at) {
    const std::vector<Run>* targets = rows[at].TargetsOf(into);
    if (targets == nullptr) continue;
    const int32_t ty = firstRow + static_cast<int32_t>(at);
    for (int distance = 0; distance <= MaxStepLength && distance < best; ++distance)
      for (int side = distance == 0 ? 1 : 0; side < 2; ++side) {
        const int vy = side == 0 ? -distance : distance;
        const int32_t y = ty + vy;
        if (y < standFrom || y > standTo) continue;
        for (const Run& stand : rows[static_cast<size_t>(y - firstRow)].Stand)
          for (const Run& target : *targets)
            best = std::min(best, steps.Least(vy, stand.From - target.To, stand.To - target.From));
      }
  }
  return best;
}

}  // namespace

std::vector<RoomCrossing> FindRoomCrossings(const World& world) {
  const StepTable steps;
  std::vector<RoomCrossing> crossings;
  for (int room = 1; room <= world.RoomCount; ++room) {
    const std::vector<int> neighbours = Neighbours(world, room);
    if (neighbours.empty()) continue;
    const Box box = Bounds(PlacedWalls(world, room));
    if (box.X0 > box.X1 || box.Y0 > box.Y1) {
      for (const int into : neighbours) crossings.push_back({room, into, 0});
      continue;
    }
    const RoomGround ground(world, room);
    const int32_t firstRow = std::max(box.Y0 - MaxStepLength, int32_t{INT16_MIN});
    const int32_t lastRow = std::min(box.Y1 + MaxStepLength, int32_t{INT16_MAX});
    const int32_t from = std::max(box.X0 - MaxStepLength, int32_t{INT16_MIN});
    const int32_t to = std::min(box.X1 + MaxStepLength, int32_t{INT16_MAX});
    std::vector<RowGround> rows;
    for (int32_t y = firstRow; y <= lastRow; ++y) rows.push_back(ground.Row(y, from, to));
    for (const int into : neighbours) {
      const uint8_t shortest = ShortestBetween(steps, rows, firstRow, box.Y0, box.Y1, into);
      crossings.push_back({room, into, shortest == NoStep ? 0 : shortest});
    }
  }
  return crossings;
}

std::vector<bool> ReachedRooms(const std::vector<RoomCrossing>& crossings, int roomCount, int startRoom) {
  std::vector<bool> reached(static_cast<size_t>(roomCount + 1), false);
  if (startRoom < 1 || startRoom > roomCount) return reached;
  std::vector<int> queue = {startRoom};
  reached[static_cast<size_t>(startRoom)] = true;
  for (size_t at = 0; at < queue.size(); ++at)
    for (const RoomCrossing& c : crossings)
      if (c.From == queue[at] && c.ShortestStep > 0 && !reached[static_cast<size_t>(c.Into)]) {
        reached[static_cast<size_t>(c.Into)] = true;
        queue.push_back(c.Into);
      }
  return reached;
}
