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

PlanColour Mix(PlanColour a, PlanColour b, double t) {
  const auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)};
}

PlanView FitView(const LevelSketch& sketch, int& width) {
  double minX = sketch.StartX, maxX = sketch.StartX, minY = sketch.StartY, maxY = sketch.StartY;
  bool any = sketch.StartLine != 0;
  for (const SketchRoom& room : sketch.Rooms)
    for (const SketchWall& w : room.Walls) {
      if (!any) minX = maxX = w.X, minY = maxY = w.Y;
      any = true;
      minX = std::min<double>(minX, w.X), maxX = std::max<double>(maxX, w.X);
      minY = std::min<double>(minY, w.Y), maxY = std::max<double>(maxY, w.Y);
    }
  const double extent = std::max({maxX - minX, maxY - minY, 1.0});
  PlanView view;
  view.MinX = minX;
  view.MinY = minY;
  view.Scale = (PlanSize - 2 * PlanMargin) / extent;
  width = static_cast<int>(std::lround((maxX - minX) * view.Scale)) + 2 * PlanMargin;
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

bool IsLift(const LevelSketch& sketch, int room) {
  return std::any_of(sketch.Lifts.begin(), sketch.Lifts.end(), [room](const auto& l) { return l.Room == room; });
}

// Text with a rim of paper round it, so that it reads on any shade.
void Label(PlanRaster& plan, PlanPoint centre, const std::string& text, int scale, PlanColour c) {
  const int x = static_cast<int>(std::lround(centre.X)) - PlanRaster::TextWidth(text, scale) / 2;
  const int y = static_cast<int>(std::lround(centre.Y)) - PlanRaster::TextHeight(scale) / 2;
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
    plan.FillPolygon(Corners(sketch.Rooms[r], view), Mix(LowFloor, HighFloor, t));
    if (IsLift(sketch, static_cast<int>(r) + 1)) plan.HatchPolygon(Corners(sketch.Rooms[r], view), PlanLift, 12);
  }
}

// Solid walls first, so that a portal on the same line stays in sight.
void DrawWalls(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  for (const bool portals : {false, true})
    for (const SketchRoom& room : sketch.Rooms)
      for (size_t k = 0; k < room.Walls.size(); ++k) {
        const SketchWall& w = room.Walls[k];
        const SketchWall& next = room.Walls[(k + 1) % room.Walls.size()];
        if ((w.Next != 0) != portals) continue;
        plan.Line(view.ToPixel(w.X, w.Y), view.ToPixel(next.X, next.Y), portals ? 3 : 4,
                  portals ? PlanPortal : PlanSolidWall);
      }
}

void DrawNumbers(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  for (size_t r = 0; r < sketch.Rooms.size(); ++r) {
    const std::vector<PlanPoint> corners = Corners(sketch.Rooms[r], view);
    if (corners.empty()) continue;
    PlanPoint centre{0, 0};
    double left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const PlanPoint& p : corners) {
      centre = {centre.X + p.X / static_cast<double>(corners.size()), centre.Y + p.Y / static_cast<double>(corners.size())};
      left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    }
    const int scale = std::min(right - left, bottom - top) > 48 ? 2 : 1;
    // The start arrow keeps its place; the number moves behind its tail.
    const PlanPoint start = view.ToPixel(sketch.StartX, sketch.StartY);
    if (sketch.StartLine != 0 && std::hypot(start.X - centre.X, start.Y - centre.Y) < 28) {
      const PlanPoint forward = Forward(sketch.StartAngle);
      centre = {start.X - forward.X * 34, start.Y - forward.Y * 34};
    }
    const bool lift = IsLift(sketch, static_cast<int>(r) + 1);
    Label(plan, lift ? PlanPoint{centre.X, centre.Y - 5.0 * scale} : centre, std::to_string(r + 1), scale, Ink);
    if (lift) Label(plan, {centre.X, centre.Y + 5.0 * scale}, "lift", scale, PlanLift);
  }
}

void DrawStart(PlanRaster& plan, const LevelSketch& sketch, const PlanView& view) {
  if (sketch.StartLine == 0) return;
  const PlanPoint at = view.ToPixel(sketch.StartX, sketch.StartY);
  const double fx = Forward(sketch.StartAngle).X, fy = Forward(sketch.StartAngle).Y;
  const PlanPoint tail{at.X - fx * 14, at.Y - fy * 14}, tip{at.X + fx * 22, at.Y + fy * 22};
  plan.Line(tail, at, 5, PlanStart);
  plan.FillPolygon({tip, {at.X - fy * 11, at.Y + fx * 11}, {at.X + fy * 11, at.Y - fx * 11}}, PlanStart);
  plan.Disc(at, 3, PlanPaper);  // the very spot
}

void DrawMessages(PlanRaster& plan, const std::vector<LevelMessage>& messages, const PlanView& view) {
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
    Label(plan, {at.X + 24 + PlanRaster::TextWidth(line, 2) / 2.0, at.Y - 18}, line, 2, c);
  }
}

void DrawLegend(PlanRaster& plan) {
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
  key("error", PlanError);
  key("warning", PlanWarning);
  plan.Text(PlanMargin, y + 14, "North is up; the higher a room's floor, the lighter its shade.", 1, Ink);
}

}  // namespace

PlanRaster DrawLevelPlan(std::string_view text, const std::vector<LevelMessage>& messages, PlanView* shown) {
  const LevelSketch sketch = SketchLevel(text);
  int width = 0;
  const PlanView view = FitView(sketch, width);
  PlanRaster plan(std::max(width, LegendWidth), view.Height, PlanPaper);
  DrawRooms(plan, sketch, view);
  DrawWalls(plan, sketch, view);
  DrawNumbers(plan, sketch, view);
  DrawStart(plan, sketch, view);
  DrawMessages(plan, messages, view);
  DrawLegend(plan);
  if (shown != nullptr) *shown = view;
  return plan;
}
