#include "icon_shapes.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A square with rounded corners, its outline as a polygon.
std::vector<Point> RoundedSquare(double from, double to, double radius) {
  std::vector<Point> outline;
  const Point centres[] = {{to - radius, from + radius}, {to - radius, to - radius},
                           {from + radius, to - radius}, {from + radius, from + radius}};
  constexpr int StepsPerCorner = 12;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= StepsPerCorner; ++step) {
      const double angle = (corner - 1 + static_cast<double>(step) / StepsPerCorner) * Pi / 2;
      outline.push_back({centres[corner].X + radius * std::cos(angle),
                         centres[corner].Y + radius * std::sin(angle)});
    }
  }
  return outline;
}

Point Between(Point a, Point b, double t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

}  // namespace

std::vector<Shape> IconShapes() {
  // The room's near frame and its back wall; the floor, ceiling and side
  // walls are the trapezoids between the two.
  const Point nearTL{28, 28}, nearTR{228, 28}, nearBR{228, 228}, nearBL{28, 228};
  const Point farTL{92, 84}, farTR{164, 84}, farBR{164, 164}, farBL{92, 164};
  std::vector<Shape> shapes = {
      {0x1c2433, RoundedSquare(8, 248, 40)},
      {0x6d7f99, {nearTL, nearTR, farTR, farTL}},  // ceiling
      {0xd9b26f, {nearBL, farBL, farBR, nearBR}},  // floor
      {0x9c4a32, {nearTL, farTL, farBL, nearBL}},  // left wall
      {0xb35a3c, {nearTR, nearBR, farBR, farTR}},  // right wall
      {0x7f8f6a, {farTL, farTR, farBR, farBL}},    // back wall
      {0xfbe3a8, {{114, 104}, {142, 104}, {142, 164}, {114, 164}}},  // the portal, lit beyond
      {0xe2c27c, {{114, 146}, {142, 146}, {142, 164}, {114, 164}}},  // the next room's floor
  };
  // Joints of the floor tiles, running towards the back wall.
  for (int i = 1; i < 4; ++i) {
    const double t = i / 4.0;
    const Point nearAt = Between(nearBL, nearBR, t), farAt = Between(farBL, farBR, t);
    shapes.push_back({0xb08a4e,
                      {{nearAt.X - 2.5, nearAt.Y}, {nearAt.X + 2.5, nearAt.Y},
                       {farAt.X + 0.6, farAt.Y}, {farAt.X - 0.6, farAt.Y}}});
  }
  for (const double t : {0.3, 0.62}) {
    const Point left = Between(nearBL, farBL, t), right = Between(nearBR, farBR, t);
    const double half = 2.2 * (1 - t) + 0.6;
    shapes.push_back({0xb08a4e,
                      {{left.X, left.Y - half}, {right.X, right.Y - half},
                       {right.X, right.Y + half}, {left.X, left.Y + half}}});
  }
  // The near frame's edges, where walls, floor and ceiling meet.
  for (const auto& [from, to] : {std::pair{nearTL, farTL}, std::pair{nearTR, farTR},
                                 std::pair{nearBR, farBR}, std::pair{nearBL, farBL}}) {
    shapes.push_back({0x2a2f3a,
                      {{from.X - 1.5, from.Y}, {from.X + 1.5, from.Y},
                       {to.X + 0.8, to.Y}, {to.X - 0.8, to.Y}}});
  }
  return shapes;
}
