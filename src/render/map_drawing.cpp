#include "render/map_drawing.h"

#include <algorithm>
#include <cmath>

namespace {

void Plot(const MapCanvas& canvas, int x, int y, uint8_t colour) {
  if (x >= canvas.Left && x <= canvas.Right && y >= canvas.Top && y <= canvas.Bottom) canvas.Target.At(x, y) = colour;
}

// The pen's square at p: Pen pixels a side, centred on p.
void Dab(const MapCanvas& canvas, MapPoint p, uint8_t colour) {
  const double half = (canvas.Pen - 1) / 2.0;
  const int x0 = static_cast<int>(std::floor(p.X - half));
  const int y0 = static_cast<int>(std::floor(p.Y - half));
  for (int y = y0; y < y0 + canvas.Pen; ++y)
    for (int x = x0; x < x0 + canvas.Pen; ++x) Plot(canvas, x, y, colour);
}

// Narrows [t0, t1] to where p + t * d lies at or above lo and below hi on
// one axis; false when nothing is left.
bool ClipAxis(double p, double d, double lo, double hi, double& t0, double& t1) {
  if (d == 0.0) return p >= lo && p < hi;
  double enter = (lo - p) / d, leave = (hi - p) / d;
  if (enter > leave) std::swap(enter, leave);
  t0 = std::max(t0, enter);
  t1 = std::min(t1, leave);
  return t0 <= t1;
}

// The side of the line a-b that p lies on, times twice the triangle's area.
double EdgeSide(MapPoint a, MapPoint b, MapPoint p) { return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X); }

}  // namespace

void FillMapRectangle(const MapCanvas& canvas, uint8_t colour) {
  for (int y = canvas.Top; y <= canvas.Bottom; ++y)
    std::fill(canvas.Target.Row(y) + canvas.Left, canvas.Target.Row(y) + canvas.Right + 1, colour);
}

// Only the part of the line within a pen's width of the rectangle is
// stepped along, so that a wall far off the map costs nothing.
void DrawMapLine(const MapCanvas& canvas, MapPoint a, MapPoint b, uint8_t colour) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double margin = canvas.Pen;
  double t0 = 0.0, t1 = 1.0;
  if (!ClipAxis(a.X, dx, canvas.Left - margin, canvas.Right + 1 + margin, t0, t1) ||
      !ClipAxis(a.Y, dy, canvas.Top - margin, canvas.Bottom + 1 + margin, t0, t1))
    return;
  const MapPoint from{a.X + t0 * dx, a.Y + t0 * dy};
  const double length = (t1 - t0) * std::max(std::fabs(dx), std::fabs(dy));
  const int steps = std::max(1, static_cast<int>(std::ceil(length)));
  const double stepX = (t1 - t0) * dx / steps, stepY = (t1 - t0) * dy / steps;
  for (int i = 0; i <= steps; ++i) Dab(canvas, {from.X + i * stepX, from.Y + i * stepY}, colour);
}

void FillMapTriangle(const MapCanvas& canvas, MapPoint a, MapPoint b, MapPoint c, uint8_t colour) {
  const int left = std::max(canvas.Left, static_cast<int>(std::floor(std::min({a.X, b.X, c.X}))));
  const int right = std::min(canvas.Right, static_cast<int>(std::floor(std::max({a.X, b.X, c.X}))));
  const int top = std::max(canvas.Top, static_cast<int>(std::floor(std::min({a.Y, b.Y, c.Y}))));
  const int bottom = std::min(canvas.Bottom, static_cast<int>(std::floor(std::max({a.Y, b.Y, c.Y}))));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const MapPoint p{x + 0.5, y + 0.5};
      const double s1 = EdgeSide(a, b, p), s2 = EdgeSide(b, c, p), s3 = EdgeSide(c, a, p);
      const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
      if (inside) canvas.Target.At(x, y) = colour;
    }
}
