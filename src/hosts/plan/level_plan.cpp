#include "hosts/plan/level_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "world/level_sketch.h"

namespace {

constexpr PlanColour LowFloor{118, 138, 170};
constexpr PlanColour HighFloor{238, 226, 186};
constexpr PlanColour Ink{20, 20, 24};
constexpr int LegendWidth = 600;  // a narrow level's picture is widened to hold the legend

// t runs from 0 (all a) to 1 (all b). The bytes become int before the subtraction, so b may be
// darker than a. Red from 118 to 238 at 0.5 gives 178.
PlanColour Mix(PlanColour a, PlanColour b, double t) {
  const auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)};
}

// Fits a box round the start and all corners, its longer side scaled to 944 pixels (1024 less two
// margins of 40). A box 4000 wide and 2000 high gives a scale of 0.236, a width of 1024 and a
// height of 472 + 80 = 552.
PlanView FitView(const LevelSketch& sketch, int& width) {
  double minX = sketch.StartX, maxX = sketch.StartX, minY = sketch.StartY, maxY = sketch.StartY;
  bool any = sketch.StartLine != 0;
  for (const SketchRoom& room : sketch.Rooms)
    for (const SketchWall& w : room.Walls) {
      // Without a start line the box must begin at the first corner met, or the unset start point
      // would stretch it.
      if (!any) minX = maxX = w.X, minY = maxY = w.Y;
      any = true;
      minX = std::min<double>(minX, w.X), maxX = std::max<double>(maxX, w.X);
      minY = std::min<double>(minY, w.Y), maxY = std::max<double>(maxY, w.Y);
    }
  // At least 1, so that an empty sketch, or one with all its points in one spot, does not divide
  // by zero.
  const double extent = std::max({maxX - minX, maxY - minY, 1.0});
  PlanView view;
  view.MinX = minX;
  view.MinY = minY;
  view.Scale = (PlanSize - 2 * PlanMargin) / extent;
  width = static_cast<int>(std::lround((maxX - minX) * view.Scale)) + 2 * PlanMargin;
  // ToPixel measures y up from this height, so the view is of no use before it is set.
  view.Height = static_cast<int>(std::lround((maxY - minY) * view.Scale)) + 2 * PlanMargin;
  return view;
}

// The way the viewer faces, in pixels: forward at Angle 0 goes towards
// smaller Y (north, up the plan), at Angle 64 towards smaller X (west, left).
PlanPoint Forward(int32_t angle) {
  const double a = angle * std::numbers::pi / 128;
  return {-std::sin(a), -std::cos(a)};
}

std::vector<PlanPoint> Corners(const SketchRoom& room, const PlanView& view) {
  std::vector<PlanPoint> corners;
  for (const SketchWall& w : room.Walls) corners.push_back(view.ToPixel(w.X, w.Y));
  return corners;
}

// The name of the room's mover on the plan; empty for a room without one.
std::string MoverName(const LevelSketch& sketch, int room) {
  const LevelSketch::MoverLine* mover = MoverOfRoom(sketch, room);
  if (mover == nullptr) return {};
  return mover->Kind != nullptr ? std::string(mover->Kind->Noun) : std::string("lift");
}

// The value of the room's light or sky line, 0 for none.
int32_t LookOf(const std::vector<LevelSketch::RoomLookLine>& lines, int room) {
  for (const auto& line : lines)
    if (line.Room == room) return line.Value;
  return 0;
}

// A sky room in the sky's colour; a room's light darkens or lightens its
// shade, as it does in the game.
PlanColour RoomShade(const LevelSketch& sketch, int room, PlanColour floor) {
  if (LookOf(sketch.Skies, room) != 0) return PlanSky;
  const int32_t light = std::clamp(LookOf(sketch.Lights, room), -254, 254);
  if (light < 0) return Mix(floor, Ink, -light / 254.0 * 0.8);
  return Mix(floor, PlanPaper, light / 254.0 * 0.8);
}

// Text with a rim of paper round it, so that it reads on any shade.
void Label(PlanRaster& plan, PlanPoint centre, const std::string& text, int scale, PlanColour c) {
  const int x = static_cast<int>(std::lround(centre.X)) - PlanRaster::TextWidth(text, scale) / 2;
  const int y = static_cast<int>(std::lround(centre.Y)) - PlanRaster::TextHeight(scale) / 2;
  // Nine copies in the paper's colour, shifted by up to a pixel each way, make the rim; the text
  // has to follow them or they would cover it.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) plan.Text(x + dx, y + dy, text, scale, PlanPaper);
  plan.Text(x, y, text, scale, c);
}

void DrawRooms(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  int32_t low = 0, high = 0;
  for (size_t r = 0; r < sketch.Rooms.size(); ++r) {
    low = r == 0 ? sketch.Rooms[r].Floor : std::min(low, sketch.Rooms[r].Floor);
    high = r == 0 ? sketch.Rooms[r].Floor : std::max(high, sketch.Rooms[r].Floor);
  }
  for (size_t r = 0; r < sketch.Rooms.size(); ++r) {
    const double t = high > low ? static_cast<double>(sketch.Rooms[r].Floor - low) / (high - low) : 0.5;
    plan.FillPolygon(Corners(sketch.Rooms[r], view),
                     RoomShade(sketch, static_cast<int>(r) + 1, Mix(LowFloor, HighFloor, t)));
    if (!MoverName(sketch, static_cast<int>(r) + 1).empty())
      plan.HatchPolygon(Corners(sketch.Rooms[r], view), PlanLift, 12);
  }
}

// Solid walls first, so that a portal on the same line stays in sight.
void DrawWalls(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  for (const bool portals : {false, true})
    for (const SketchRoom& room : sketch.Rooms)
      for (size_t k = 0; k < room.Walls.size(); ++k) {
        const SketchWall& w = room.Walls[k];
        // A wall runs from its own corner to that of the next wall; the modulo closes the outline
        // from the last corner to the first.
        const SketchWall& next = room.Walls[(k + 1) % room.Walls.size()];
        // A wall with a nonzero Next is a portal; each pass skips the other kind.
        if ((w.Next != 0) != portals) continue;
        plan.Line(view.ToPixel(w.X, w.Y), view.ToPixel(next.X, next.Y), portals ? 3 : 4,
                  portals ? PlanPortal : PlanSolidWall);
      }
}

PlanPoint Middle(const SketchRoom& room, size_t k, const PlanView& view) {
  const SketchWall& w = room.Walls[k];
  const SketchWall& next = room.Walls[(k + 1) % room.Walls.size()];
  return view.ToPixel((w.X + next.X) / 2.0, (w.Y + next.Y) / 2.0);
}

// A door across its room: from the middle of its first solid wall to the
// middle of its last, which face each other in a door between two portals.
void DrawDoors(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  for (const auto& mover : sketch.Movers) {
    if (mover.Kind == nullptr || mover.Kind->Kind != MoverKind::Door) continue;
    if (mover.Room < 1 || mover.Room > static_cast<int32_t>(sketch.Rooms.size())) continue;
    const SketchRoom& room = sketch.Rooms[static_cast<size_t>(mover.Room - 1)];
    std::vector<size_t> solid;
    for (size_t k = 0; k < room.Walls.size(); ++k)
      if (room.Walls[k].Next == 0) solid.push_back(k);
    if (solid.size() >= 2) plan.Line(Middle(room, solid.front(), view), Middle(room, solid.back(), view), 6, PlanDoor);
  }
}

// A switch as a mark on its wall; a thing as a dot with its texture number.
void DrawSwitchesAndThings(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  for (const auto& s : sketch.Switches) {
    if (s.Room < 1 || s.Room > static_cast<int32_t>(sketch.Rooms.size())) continue;
    const SketchRoom& room = sketch.Rooms[static_cast<size_t>(s.Room - 1)];
    if (s.Wall < 1 || s.Wall > static_cast<int32_t>(room.Walls.size())) continue;
    const size_t k = static_cast<size_t>(s.Wall - 1);
    const SketchWall& w = room.Walls[k];
    const SketchWall& next = room.Walls[(k + 1) % room.Walls.size()];
    const PlanPoint a = view.ToPixel(w.X, w.Y), b = view.ToPixel(next.X, next.Y), m = Middle(room, k, view);
    const double length = std::max(std::hypot(b.X - a.X, b.Y - a.Y), 1.0);
    const double ux = (b.X - a.X) / length * 8, uy = (b.Y - a.Y) / length * 8;
    plan.Line({m.X - ux, m.Y - uy}, {m.X + ux, m.Y + uy}, 8, PlanSwitch);
  }
  for (const auto& t : sketch.Things) {
    const PlanPoint at = view.ToPixel(t.X, t.Y);
    plan.Disc(at, 5, PlanThing);
    plan.Text(static_cast<int>(std::lround(at.X)) + 8, static_cast<int>(std::lround(at.Y)) - 3,
              std::to_string(t.Texture), 1, PlanThing);
  }
}

void DrawNumbers(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  for (size_t r = 0; r < sketch.Rooms.size(); ++r) {
    const std::vector<PlanPoint> corners = Corners(sketch.Rooms[r], view);
    if (corners.empty()) continue;
    PlanPoint centre{0, 0};
    double left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const PlanPoint& p : corners) {
      centre = {centre.X + p.X / static_cast<double>(corners.size()),
                centre.Y + p.Y / static_cast<double>(corners.size())};
      left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y),
      bottom = std::max(bottom, p.Y);
    }
    const int scale = std::min(right - left, bottom - top) > 48 ? 2 : 1;
    // The start arrow keeps its place; the number moves behind its tail.
    const PlanPoint start = view.ToPixel(sketch.StartX, sketch.StartY);
    if (sketch.StartLine != 0 && std::hypot(start.X - centre.X, start.Y - centre.Y) < 28) {
      const PlanPoint forward = Forward(sketch.StartAngle);
      centre = {start.X - forward.X * 34, start.Y - forward.Y * 34};
    }
    const std::string mover = MoverName(sketch, static_cast<int>(r) + 1);
    Label(plan, mover.empty() ? centre : PlanPoint{centre.X, centre.Y - 5.0 * scale}, std::to_string(r + 1), scale,
          Ink);
    if (!mover.empty()) Label(plan, {centre.X, centre.Y + 5.0 * scale}, mover, scale, PlanLift);
  }
}

void DrawStart(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  if (sketch.StartLine == 0) return;
  const PlanPoint at = view.ToPixel(sketch.StartX, sketch.StartY);
  const double fx = Forward(sketch.StartAngle).X, fy = Forward(sketch.StartAngle).Y;
  const PlanPoint tail{at.X - fx * 14, at.Y - fy * 14}, tip{at.X + fx * 22, at.Y + fy * 22};
  plan.Line(tail, at, 5, PlanStart);
  // The head runs from the tip to two points 11 pixels either side of the start; (-fy, fx) is the
  // facing turned by a right angle.
  plan.FillPolygon({tip, {at.X - fy * 11, at.Y + fx * 11}, {at.X + fy * 11, at.Y - fx * 11}}, PlanStart);
  plan.Disc(at, 3, PlanPaper);  // the very spot
}

void DrawMessages(PlanRaster& plan, const std::vector<LevelMessage>& messages, const PlanView& view) {
  // Counts only the messages without a place, so that their 120-pixel slots follow each other
  // without gaps.
  int unplaced = 0;
  for (const LevelMessage& m : messages) {
    const PlanColour c = m.Warning ? PlanWarning : PlanError;
    const std::string line = "line " + std::to_string(m.Line);
    if (!m.HasPlace) {
      // Nowhere on the ground: listed along the top edge.
      plan.Text(PlanMargin + 120 * unplaced++, 8, m.Line == 0 ? "the file" : line, 2, c);
      continue;
    }
    const PlanPoint at = view.ToPixel(m.X, m.Y);
    plan.Ring(at, 18, 4, c);
    // Label centres its text, so half the width is added to begin it 24 pixels right of the spot,
    // outside the ring, which reaches 20.
    Label(plan, {at.X + 24 + PlanRaster::TextWidth(line, 2) / 2.0, at.Y - 18}, line, 2, c);
  }
}

void DrawLegend(PlanRaster& plan, const LevelSketch& sketch) {
  const int y = plan.Height() - 30;
  int x = PlanMargin;
  const auto key = [&](const char* name, PlanColour c) {
    plan.Line({double(x), y + 3.5}, {double(x + 24), y + 3.5}, 4, c);
    plan.Text(x + 30, y, name, 1, Ink);
    x += 30 + PlanRaster::TextWidth(name, 1) + 24;
  };
  key("solid wall", PlanSolidWall);
  key("portal", PlanPortal);
  key("start", PlanStart);
  key("lift", PlanLift);
  // The keys of version 2's lines only where the level has them.
  const bool doors = std::any_of(sketch.Movers.begin(), sketch.Movers.end(),
                                 [](const auto& m) { return m.Kind != nullptr && m.Kind->Kind == MoverKind::Door; });
  if (doors) key("door", PlanDoor);
  if (!sketch.Switches.empty()) key("switch", PlanSwitch);
  if (!sketch.Skies.empty()) key("sky", PlanSky);
  if (!sketch.Things.empty()) key("thing (texture)", PlanThing);
  key("error", PlanError);
  key("warning", PlanWarning);
  plan.Text(PlanMargin, y + 14,
            sketch.Lights.empty()
                ? "North is up; the higher a room's floor, the lighter its shade."
                : "North is up; the higher a room's floor and the brighter its light, the lighter its shade.",
            1, Ink);
}

}  // namespace

PlanRaster DrawLevelPlan(std::string_view text, const std::vector<LevelMessage>& messages, PlanView* shown) {
  const LevelSketch sketch = SketchLevel(text);
  int width = 0;
  const PlanView view = FitView(sketch, width);
  PlanRaster plan(std::max(width, LegendWidth), view.Height, PlanPaper);
  DrawRooms(plan, sketch, view);
  DrawWalls(plan, sketch, view);
  DrawDoors(plan, sketch, view);
  DrawSwitchesAndThings(plan, sketch, view);
  DrawNumbers(plan, sketch, view);
  DrawStart(plan, sketch, view);
  DrawMessages(plan, messages, view);
  DrawLegend(plan, sketch);
  if (shown != nullptr) *shown = view;
  return plan;
}
