#include "world/level_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/controls.h"
#include "platform/printable_text.h"
#include "world/level_file.h"
#include "world/level_sketch.h"
#include "world/movement.h"
#include "world/movers.h"
#include "world/room_crossings.h"
#include "world/room_outline.h"

namespace {

struct Checker {
  const Level& level;
  const World* world;  // the level's, with its wall lengths complete
  const LevelSketch& Sketch;
  std::string Name;
  std::vector<LevelMessage> Out;

  uint32_t RoomLine(int room) const { return Sketch.Rooms[static_cast<size_t>(room - 1)].Line; }

  uint32_t WallLine(int wall) const {
    int first = 0;
    for (const SketchRoom& room : Sketch.Rooms) {
      if (wall < first + static_cast<int>(room.Walls.size())) return room.Walls[static_cast<size_t>(wall - first)].Line;
      first += static_cast<int>(room.Walls.size());
    }
    return 0;
  }

  void Warn(uint32_t line, const std::string& message, double x, double y) {
    Out.push_back({line, true, Name + ":" + std::to_string(line) + ": warning: " + message, true, x, y});
  }

  void WarnAtLine(uint32_t line, const std::string& message) {
    double x = 0, y = 0;
    PlaceOfLine(Sketch, line, x, y);
    Warn(line, message, x, y);
  }

  // A portal wall as the checks see it.
  struct Portal {
    int Wall, From, Into;
  };

  std::vector<Portal> Portals() const {
    std::vector<Portal> portals;
    for (int r = 1; r <= level.RoomCount; ++r)
      for (int i = level.Rooms[r].FirstWall & 0xFF; i <= (level.Rooms[r].LastWall & 0xFF); ++i)
        if (level.Walls[i].NextRoom != 0) portals.push_back({i, r, level.Walls[i].NextRoom});
    return portals;
  }

  static int Shortest(const std::vector<RoomCrossing>& crossings, int from, int into) {
    for (const RoomCrossing& c : crossings)
      if (c.From == from && c.Into == into) return c.ShortestStep;
    return 0;
  }

  // The solid wall that refuses a target a little beyond the middle of the
  // portal, in the room walked from or else in the room behind it; -1 when
  // none does.
  int Blocker(const Portal& p) const {
    const std::vector<GroundPoint> outline = RoomOutline(level, p.From);
    const size_t k = static_cast<size_t>(p.Wall - (level.Rooms[p.From].FirstWall & 0xFF));
    const GroundPoint a = outline[k], b = outline[(k + 1) % outline.size()];
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double length = std::hypot(dx, dy), beyond = WallClearance + 8;
    const MoveTarget target{static_cast<int32_t>(std::lround((a.X + b.X) / 2.0 + dy / length * beyond)),
                            static_cast<int32_t>(std::lround((a.Y + b.Y) / 2.0 - dx / length * beyond))};
    for (const int room : {p.From, p.Into}) {
      const Room& r = world->Rooms[room];
      int32_t x = r.X, y = r.Y;
      for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i) {
        const Wall& wall = world->Walls[i];
        if (wall.NextRoom == 0 && TargetSide(wall, target, x, y) < WallClearance) return i;
        x += wall.DX;
        y += wall.DY;
      }
    }
    return -1;
  }

  std::string Held(const Portal& p) const {
    const int blocker = Blocker(p);
    return blocker < 0 ? "the viewer does not get into it"
                       : "the solid wall of line " + std::to_string(WallLine(blocker)) + " holds the viewer back";
  }

  // One line per pair when a side lets no step through; one per side that
  // takes a longer step than running at a key's top speed makes: a key held
  // against the portal still gets there, a key that does not accelerate
  // never does.
  void PortalWarnings(const std::vector<RoomCrossing>& crossings) {
    const std::vector<Portal> portals = Portals();
    const std::string noStep = "no step of up to " + std::to_string(MaxStepLength) + " units gets through";
    for (const Portal& p : portals) {
      const auto twin = std::find_if(portals.begin(), portals.end(), [&](const Portal& t) {
        return t.From == p.Into && t.Into == p.From && Twins(p, t);
      });
      if (twin == portals.end()) continue;
      const int there = Shortest(crossings, p.From, p.Into), back = Shortest(crossings, twin->From, twin->Into);
      const std::string pair = "the portal between rooms " + std::to_string(p.From) + " and " + std::to_string(p.Into);
      const std::string from = "from room " + std::to_string(p.From);
      if (const int door = ShutDoor(p); door != 0) {
        if (twin->Wall < p.Wall) continue;  // said at the first of the two
        WarnAtLine(WallLine(p.Wall), pair + " cannot be walked through from either side: the door of room " +
                                         std::to_string(door) + " opens to " +
                                         std::to_string(world->Rooms[door].Height) + " units, and the walk needs " +
                                         std::to_string(DoorPassHeight));
      } else if (there == 0 && back == 0) {
        if (twin->Wall < p.Wall) continue;  // said at the first of the two
        WarnAtLine(WallLine(p.Wall), pair + " cannot be walked through from either side (" + noStep + "): " + from +
                                         " " + Held(p) + ", from room " + std::to_string(p.Into) + " " + Held(*twin));
      } else if (there == 0) {
        WarnAtLine(WallLine(p.Wall), pair + " cannot be walked through " + from + " (" + noStep + "): " + Held(p));
      } else if (there > 2 * WalkTopSpeed) {
        WarnAtLine(WallLine(p.Wall),
                   pair + ": " + from + " only a step of " + std::to_string(there) + " units or more gets through");
      }
    }
  }

  // The door of either room that never opens far enough for the walk to
  // pass the portal; 0 when neither does.
  int ShutDoor(const Portal& p) const {
    for (const int room : {p.From, p.Into}) {
      const int mover = level.MoverOf[room];
      if (mover != 0 && level.Movers[mover - 1].Kind == MoverKind::Door && world->Rooms[room].Height < DoorPassHeight)
        return room;
    }
    return 0;
  }

  // The twin of a portal runs along the same side the other way.
  bool Twins(const Portal& a, const Portal& b) const {
    const auto ends = [&](const Portal& p) {
      const std::vector<GroundPoint> outline = RoomOutline(level, p.From);
      const int k = p.Wall - (level.Rooms[p.From].FirstWall & 0xFF);
      return std::pair{outline[static_cast<size_t>(k)], outline[(static_cast<size_t>(k) + 1) % outline.size()]};
    };
    const auto [p, q] = ends(a);
    const auto [r, s] = ends(b);
    return p.X == s.X && p.Y == s.Y && q.X == r.X && q.Y == r.Y;
  }

  void ReachWarnings(const std::vector<RoomCrossing>& crossings) {
    const std::vector<bool> reached = ReachedRooms(crossings, level.RoomCount, level.StartRoom);
    const std::vector<Portal> portals = Portals();
    for (int r = 1; r <= level.RoomCount; ++r) {
      if (reached[static_cast<size_t>(r)]) continue;
      const bool walledIn = std::none_of(portals.begin(), portals.end(), [&](const Portal& p) { return p.Into == r; });
      WarnAtLine(RoomLine(r), "room " + std::to_string(r) + " cannot be reached by any walk from the start room " +
                                  std::to_string(level.StartRoom) + (walledIn ? ": no portal leads into it" : ""));
    }
  }

  // Switches and doors: a switch that starts nothing, and a door that only a
  // switch can open because no walk comes near it to use it.
  void SwitchWarnings(const std::vector<bool>& reached) {
    for (const auto& s : Sketch.Switches) {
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

  // A thing is as wide as it is high and turns to face the viewer, so it
  // needs half its width of floor all round its middle. Past a solid wall it
  // shows through the wall. Across an opening it is still drawn only where
  // its own room is seen, so from the room beyond it is cut off at the
  // opening's edges.
  void ThingWarnings() {
    // A level that reads has every thing line's thing, in the lines' order.
    for (int i = 0; i < level.ThingCount && i < static_cast<int>(Sketch.Things.size()); ++i) {
      const Thing& thing = level.Things[i];
      const double half = thing.Size / 2.0;
      const auto [edge, distance] = EdgeInTheWay(thing, half);
      if (edge < 0) continue;
      const Wall& wall = level.Walls[edge];
      const std::string wide = "the thing, " + std::to_string(thing.Size) + " units wide, ";
      const std::string measured = ": its middle is " + std::to_string(std::lround(std::floor(distance))) +
                                   " units from the " + (wall.NextRoom == 0 ? "wall" : "opening") + " of line " +
                                   std::to_string(WallLine(edge)) + " and needs " +
                                   std::to_string(std::lround(std::ceil(half)));
      const std::string room = std::to_string(thing.Room);
      WarnAtLine(Sketch.Things[static_cast<size_t>(i)].Line,
                 wall.NextRoom == 0 ? wide + "stands partly outside room " + room + "'s floor" + measured +
                                          ", or it shows through that wall"
                                    : wide + "reaches through room " + room + "'s opening into room " +
                                          std::to_string(wall.NextRoom) + measured + ", or seen from room " +
                                          std::to_string(wall.NextRoom) + " it is cut off at the opening's edges");
    }
  }

  // The edge of the thing's room nearer its middle than reach, and how near:
  // the nearest solid wall, else the nearest opening; -1 when none is.
  std::pair<int, double> EdgeInTheWay(const Thing& thing, double reach) const {
    const std::vector<GroundPoint> outline = RoomOutline(level, thing.Room);
    const int first = level.Rooms[thing.Room].FirstWall & 0xFF;
    std::pair<int, double> wall{-1, reach}, opening{-1, reach};
    for (size_t k = 0; k < outline.size(); ++k) {
      const double d = DistanceToSide(thing, outline[k], outline[(k + 1) % outline.size()]);
      const int index = first + static_cast<int>(k);
      auto& nearest = level.Walls[index].NextRoom == 0 ? wall : opening;
      if (d < nearest.second) nearest = {index, d};
    }
    return wall.first >= 0 ? wall : opening;
  }

  // From the thing's middle to the nearest point of the side from a to b.
  static double DistanceToSide(const Thing& thing, const GroundPoint& a, const GroundPoint& b) {
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double px = static_cast<double>(thing.X - a.X), py = static_cast<double>(thing.Y - a.Y);
    const double along = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - along * dx, py - along * dy);
  }

  void OverlapWarnings() {
    std::vector<std::vector<GroundPoint>> outlines(static_cast<size_t>(level.RoomCount + 1));
    for (int r = 1; r <= level.RoomCount; ++r) outlines[static_cast<size_t>(r)] = RoomOutline(level, r);
    for (int b = 2; b <= level.RoomCount; ++b)
      for (int a = 1; a < b; ++a) {
        double x = 0, y = 0;
        if (!InsidesOverlap(outlines[static_cast<size_t>(a)], outlines[static_cast<size_t>(b)], x, y)) continue;
        Warn(RoomLine(b),
             "rooms " + std::to_string(a) + " and " + std::to_string(b) + " overlap: both hold the ground around (" +
                 std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")",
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
  const auto world = std::make_unique<World>(*level);
  CompleteWallLengths(*world);
  Checker checker{*level, world.get(), sketch, PrintableText(name), {}};
  const std::vector<RoomCrossing> crossings = FindRoomCrossings(*world);
  checker.PortalWarnings(crossings);
  checker.ReachWarnings(crossings);
  checker.SwitchWarnings(ReachedRooms(crossings, level->RoomCount, level->StartRoom));
  checker.ThingWarnings();
  checker.OverlapWarnings();
  std::stable_sort(checker.Out.begin(), checker.Out.end(),
                   [](const LevelMessage& a, const LevelMessage& b) { return a.Line < b.Line; });
  return checker.Out;
}

// An empty list has no error, and neither has one of warnings alone.
bool HasError(const std::vector<LevelMessage>& messages) {
  return std::any_of(messages.begin(), messages.end(), [](const LevelMessage& m) { return !m.Warning; });
}
