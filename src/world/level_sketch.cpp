#include "world/level_sketch.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i == line.size()) return fields;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    fields.push_back(line.substr(start, i - start));
  }
}

int32_t Number(const std::vector<std::string_view>& fields, size_t index) {
  int32_t value = 0;
  // Digits before other characters still count, so "12x" gives 12, while a number too large for
  // int32_t leaves the value at 0.
  if (index < fields.size()) std::from_chars(fields[index].data(), fields[index].data() + fields[index].size(), value);
  return value;
}

bool IsMoverKeyword(std::string_view word) {
  for (const MoverKindRow& kind : MoverKinds())
    if (kind.Keyword == word) return true;
  return false;
}

bool WallMiddle(const SketchRoom& room, size_t k, double& x, double& y) {
  if (k >= room.Walls.size()) return false;
  const SketchWall& next = room.Walls[(k + 1) % room.Walls.size()];
  x = (room.Walls[k].X + next.X) / 2.0;
  y = (room.Walls[k].Y + next.Y) / 2.0;
  return true;
}

const SketchRoom* RoomOf(const LevelSketch& sketch, int32_t room) {
  if (room < 1 || room > static_cast<int32_t>(sketch.Rooms.size())) return nullptr;
  return &sketch.Rooms[static_cast<size_t>(room - 1)];
}

bool CentreOf(const SketchRoom& room, double& x, double& y) {
  if (room.Walls.empty()) return false;
  x = y = 0;
  for (const SketchWall& w : room.Walls) {
    x += w.X;
    y += w.Y;
  }
  x /= static_cast<double>(room.Walls.size());
  y /= static_cast<double>(room.Walls.size());
  return true;
}

}  // namespace

LevelSketch SketchLevel(std::string_view text) {
  LevelSketch sketch;
  uint32_t line = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::vector<std::string_view> f = Fields(text.substr(at, end - at));
    at = end + 1;
    ++line;
    if (f.empty()) continue;
    if (f[0] == "room") {
      sketch.Rooms.push_back({line, Number(f, 1), {}});
    } else if (f[0] == "wall" && !sketch.Rooms.empty()) {
      sketch.Rooms.back().Walls.push_back({line, Number(f, 1), Number(f, 2), Number(f, 3)});
    } else if (f[0] == "start" && sketch.StartLine == 0) {
      sketch.StartLine = line;
      sketch.StartX = Number(f, 1);
      sketch.StartY = Number(f, 2);
      sketch.StartRoom = Number(f, 3);
      sketch.StartAngle = Number(f, 4);
    } else if (f[0] == "switch") {
      sketch.Switches.push_back({line, Number(f, 1), Number(f, 2), Number(f, 3)});
    } else if (f[0] == "thing") {
      sketch.Things.push_back({line, Number(f, 1), Number(f, 2), Number(f, 3), Number(f, 4)});
    } else if (f[0] == "light") {
      sketch.Lights.push_back({line, Number(f, 1), Number(f, 2)});
    } else if (f[0] == "sky") {
      sketch.Skies.push_back({line, Number(f, 1), Number(f, 2)});
    } else if (IsMoverKeyword(f[0])) {
      sketch.Movers.push_back({line, Number(f, 1), KindOfLine(f[0], f.size() == 5 ? f[4] : "")});
    }
  }
  return sketch;
}

bool PlaceOfLine(const LevelSketch& sketch, uint32_t line, double& x, double& y) {
  if (line == 0) return false;
  if (line == sketch.StartLine) {
    x = sketch.StartX;
    y = sketch.StartY;
    return true;
  }
  const auto roomLine = [&](int32_t r) {
    const SketchRoom* room = RoomOf(sketch, r);
    return room != nullptr && CentreOf(*room, x, y);
  };
  for (const auto& mover : sketch.Movers)
    if (mover.Line == line) return roomLine(mover.Room);
  for (const auto& look : sketch.Lights)
    if (look.Line == line) return roomLine(look.Room);
  for (const auto& look : sketch.Skies)
    if (look.Line == line) return roomLine(look.Room);
  for (const auto& s : sketch.Switches)
    if (s.Line == line) {
      const SketchRoom* room = RoomOf(sketch, s.Room);
      return room != nullptr && s.Wall >= 1 && WallMiddle(*room, static_cast<size_t>(s.Wall - 1), x, y);
    }
  for (const auto& thing : sketch.Things)
    if (thing.Line == line) {
      x = thing.X;
      y = thing.Y;
      return true;
    }
  for (const SketchRoom& room : sketch.Rooms) {
    if (room.Line == line) return CentreOf(room, x, y);
    for (size_t k = 0; k < room.Walls.size(); ++k)
      if (room.Walls[k].Line == line) return WallMiddle(room, k, x, y);
  }
  return false;
}

const LevelSketch::MoverLine* MoverOfRoom(const LevelSketch& sketch, int32_t room) {
  for (const auto& mover : sketch.Movers)
    if (mover.Room == room) return &mover;
  return nullptr;
}
