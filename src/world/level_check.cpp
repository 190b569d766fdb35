#include "world/level_check.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "world/level_file.h"
#include "world/level_sketch.h"
#include "world/portal_walks.h"
#include "world/room_outline.h"

namespace {

struct Checker {
  const Level& level;
  const LevelSketch& sketch;
  std::string name;
  std::vector<LevelMessage> out;

  uint32_t RoomLine(int room) const { return sketch.Rooms[static_cast<size_t>(room - 1)].Line; }

  uint32_t WallLine(int wall) const {
    int first = 0;
    for (const SketchRoom& room : sketch.Rooms) {
      if (wall < first + static_cast<int>(room.Walls.size())) return room.Walls[static_cast<size_t>(wall - first)].Line;
      first += static_cast<int>(room.Walls.size());
    }
    return 0;
  }

  void Warn(uint32_t line, const std::string& message, double x, double y) {
    out.push_back({line, true, name + ":" + std::to_string(line) + ": warning: " + message, true, x, y});
  }

  void WarnAtLine(uint32_t line, const std::string& message) {
    double x = 0, y = 0;
    PlaceOfLine(sketch, line, x, y);
    Warn(line, message, x, y);
  }

  std::string Held(int blocker) const {
    return blocker < 0 ? "the viewer does not get into it"
                       : "the solid wall of line " + std::to_string(WallLine(blocker)) + " holds the viewer back";
  }

  // One line per pair: the side that fails, or both.
  void PortalWarnings(const std::vector<PortalWalk>& walks) {
    for (const PortalWalk& w : walks) {
      const auto twin = std::find_if(walks.begin(), walks.end(), [&](const PortalWalk& t) {
        return t.From == w.Into && t.Into == w.From && Twins(w, t);
      });
      if (twin == walks.end() || (w.Crossed && twin->Crossed)) continue;
      const std::string pair = "the portal between rooms " + std::to_string(w.From) + " and " + std::to_string(w.Into);
      if (!w.Crossed && !twin->Crossed) {
        if (twin->Wall < w.Wall) continue;  // said at the first of the two
        WarnAtLine(WallLine(w.Wall), pair + " cannot be walked through from either side: from room " +
                                         std::to_string(w.From) + " " + Held(w.Blocker) + ", from room " +
                                         std::to_string(w.Into) + " " + Held(twin->Blocker));
      } else if (!w.Crossed) {
        WarnAtLine(WallLine(w.Wall), pair + " cannot be walked through from room " + std::to_string(w.From) + ": " +
                                         Held(w.Blocker));
      }
    }
  }

  // The twin of a portal runs along the same side the other way.
  bool Twins(const PortalWalk& a, const PortalWalk& b) const {
    const auto ends = [&](const PortalWalk& p) {
      const std::vector<GroundPoint> outline = RoomOutline(level, p.From);
      const int k = p.Wall - (level.Rooms[p.From].FirstWall & 0xFF);
      return std::pair{outline[static_cast<size_t>(k)], outline[(static_cast<size_t>(k) + 1) % outline.size()]};
    };
    const auto [p, q] = ends(a);
    const auto [r, s] = ends(b);
    return p.X == s.X && p.Y == s.Y && q.X == r.X && q.Y == r.Y;
  }

  std::vector<bool> Reached(const std::vector<PortalWalk>& walks) const {
    std::vector<bool> reached(static_cast<size_t>(level.RoomCount + 1), false);
    std::vector<int> queue = {level.StartRoom};
    reached[static_cast<size_t>(level.StartRoom)] = true;
    for (size_t at = 0; at < queue.size(); ++at)
      for (const PortalWalk& w : walks)
        if (w.From == queue[at] && w.Crossed && !reached[w.Into]) {
          reached[w.Into] = true;
          queue.push_back(w.Into);
        }
    return reached;
  }

  void ReachWarnings(const std::vector<bool>& reached) {
    for (int r = 1; r <= level.RoomCount; ++r)
      if (!reached[static_cast<size_t>(r)])
        WarnAtLine(RoomLine(r), "room " + std::to_string(r) + " cannot be reached: no walk from the start room " +
                                    std::to_string(level.StartRoom) + " leads into it");
  }

  // Switches and doors: a switch that starts nothing, and a door that only a
  // switch can open because no walk comes near it to use it.
  void SwitchWarnings(const std::vector<bool>& reached) {
    for (const auto& s : sketch.Switches) {
      const int target = s.Target;
      const int mover = level.MoverOf[target];
      if (mover == 0 || !KindOf(level.Movers[mover - 1].Kind).Switched) {
        WarnAtLine(s.Line, "the switch starts nothing: room " + std::to_string(target) +
                               " has no door and no triggered lift, so it never moves");
        continue;
      }
      if (level.Movers[mover - 1].Kind == MoverKind::Door && !reached[static_cast<size_t>(target)])
        WarnAtLine(s.Line, "the switch opens the door of room " + std::to_string(target) +
                               ", but no walk from the start room " + std::to_string(level.StartRoom) +
                               " reaches that door");
    }
  }

  // A thing is as wide as it is high: one nearer a wall than half its size
  // stands partly outside its room's floor.
  void ThingWarnings() {
    // A level that reads has every thing line's thing, in the lines' order.
    for (int i = 0; i < level.ThingCount && i < static_cast<int>(sketch.Things.size()); ++i) {
      const Thing* thing = &level.Things[i];
      const auto& t = sketch.Things[static_cast<size_t>(i)];
      const std::vector<GroundPoint> outline = RoomOutline(level, thing->Room);
      double nearest = 1e300;
      for (size_t k = 0; k < outline.size(); ++k) {
        const GroundPoint& a = outline[k];
        const GroundPoint& b = outline[(k + 1) % outline.size()];
        const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
        const double across = dx * static_cast<double>(thing->Y - a.Y) - dy * static_cast<double>(thing->X - a.X);
        nearest = std::min(nearest, std::abs(across) / std::hypot(dx, dy));
      }
      if (nearest < thing->Size / 2.0)
        WarnAtLine(t.Line, "the thing, " + std::to_string(thing->Size) + " units wide, stands partly outside room " +
                               std::to_string(thing->Room) + "'s floor: its middle is " +
                               std::to_string(std::lround(std::floor(nearest))) + " units from a wall");
    }
  }

  void OverlapWarnings() {
    std::vector<std::vector<GroundPoint>> outlines(static_cast<size_t>(level.RoomCount + 1));
    for (int r = 1; r <= level.RoomCount; ++r) outlines[static_cast<size_t>(r)] = RoomOutline(level, r);
    for (int b = 2; b <= level.RoomCount; ++b)
      for (int a = 1; a < b; ++a) {
        double x = 0, y = 0;
        if (!InsidesOverlap(outlines[static_cast<size_t>(a)], outlines[static_cast<size_t>(b)], x, y)) continue;
        Warn(RoomLine(b), "rooms " + std::to_string(a) + " and " + std::to_string(b) +
                              " overlap: both hold the ground around (" + std::to_string(std::lround(x)) + ", " +
                              std::to_string(std::lround(y)) + ")",
             x, y);
      }
  }
};

LevelMessage ErrorMessage(const LevelError& error, const LevelSketch& sketch) {
  LevelMessage m{error.Line, false, error.Text()};
  m.HasPlace = PlaceOfLine(sketch, error.Line, m.X, m.Y);
  return m;
}

}  // namespace

std::vector<LevelMessage> CheckLevel(std::string_view text, std::string_view name, int pages) {
  const LevelSketch sketch = SketchLevel(text);
  const auto level = std::make_unique<Level>();
  LevelError error;
  if (!ReadLevel(text, name, *level, error) || (pages >= 0 && !CheckLevelTextures(*level, pages, error)))
    return {ErrorMessage(error, sketch)};
  Checker checker{*level, sketch, std::string(name), {}};
  const std::vector<PortalWalk> walks = WalkThroughPortals(*level);
  checker.PortalWarnings(walks);
  const std::vector<bool> reached = checker.Reached(walks);
  checker.ReachWarnings(reached);
  checker.SwitchWarnings(reached);
  checker.ThingWarnings();
  checker.OverlapWarnings();
  std::stable_sort(checker.out.begin(), checker.out.end(),
                   [](const LevelMessage& a, const LevelMessage& b) { return a.Line < b.Line; });
  return checker.out;
}

bool HasError(const std::vector<LevelMessage>& messages) {
  return std::any_of(messages.begin(), messages.end(), [](const LevelMessage& m) { return !m.Warning; });
}
