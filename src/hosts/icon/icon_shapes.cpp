#include "hosts/icon/icon_shapes.h"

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

namespace {

// Even-odd rule: a point is inside when a ray from it crosses the outline an
// odd number of times.
bool Inside(const std::vector<Point>& corners, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point& a = corners[i];
    const Point& b = corners[j];
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

}  // namespace

std::vector<uint8_t> IconPixels(const std::vector<Shape>& shapes, int size) {
  constexpr int Grid = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const double scale = IconCanvas / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < Grid; ++sy) {
        for (int sx = 0; sx < Grid; ++sx) {
          const double x = (px + (sx + 0.5) / Grid) * scale, y = (py + (sy + 0.5) / Grid) * scale;
          const Shape* top = nullptr;
          for (const Shape& shape : shapes)
            if (Inside(shape.Corners, x, y)) top = &shape;
          if (top == nullptr) continue;
          sum[0] += top->Rgb >> 16 & 0xff;
          sum[1] += top->Rgb >> 8 & 0xff;
          sum[2] += top->Rgb & 0xff;
          sum[3] += 1;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[3] ? sum[c] / sum[3] : 0);
      out[3] = static_cast<uint8_t>(sum[3] * 255 / (Grid * Grid));
    }
  }
  return rgba;
}
