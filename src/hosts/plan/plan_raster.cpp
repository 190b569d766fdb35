#include "hosts/plan/plan_raster.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shell/font.h"

PlanRaster::PlanRaster(int width, int height, PlanColour background)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
  for (size_t i = 0; i < rgb_.size(); i += 3) {
    rgb_[i] = background.R;
    rgb_[i + 1] = background.G;
    rgb_[i + 2] = background.B;
  }
}

// x and y must lie inside the picture; unlike Dot, this does not test them.
PlanColour PlanRaster::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

void PlanRaster::Dot(int x, int y, PlanColour c) {
  // The test has to come before the index: a negative x or y cast to size_t would become a huge
  // offset.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  rgb_[i] = c.R;
  rgb_[i + 1] = c.G;
  rgb_[i + 2] = c.B;
}

void PlanRaster::Disc(PlanPoint centre, double radius, PlanColour c) {
  const int x0 = static_cast<int>(std::floor(centre.X - radius)), x1 = static_cast<int>(std::ceil(centre.X + radius));
  const int y0 = static_cast<int>(std::floor(centre.Y - radius)), y1 = static_cast<int>(std::ceil(centre.Y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // A pixel belongs to the disc when its centre, at + 0.5 both ways, does.
      const double dx = x + 0.5 - centre.X, dy = y + 0.5 - centre.Y;
      if (dx * dx + dy * dy <= radius * radius) Dot(x, y, c);
    }
}

// Each row of pixels whose centre lies inside, between the leftmost and the
// rightmost crossing of the outline (the polygons drawn here are convex).
template <typename Keep>
void PlanRaster::ScanPolygon(const std::vector<PlanPoint>& corners, PlanColour c, Keep keep) {
  if (corners.size() < 3) return;
  double top = corners[0].Y, bottom = corners[0].Y;
  for (const PlanPoint& p : corners) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(height_ - 1, static_cast<int>(bottom));
       ++y) {
    const double cy = y + 0.5;
    double left = 1e300, right = -1e300;
    for (size_t k = 0; k < corners.size(); ++k) {
      const PlanPoint a = corners[k], b = corners[(k + 1) % corners.size()];
      if ((a.Y <= cy) == (b.Y <= cy)) continue;
      const double x = a.X + (cy - a.Y) / (b.Y - a.Y) * (b.X - a.X);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    for (int x = static_cast<int>(std::ceil(left - 0.5)); x + 0.5 <= right; ++x)
      if (keep(x, y)) Dot(x, y, c);
  }
}

void PlanRaster::FillPolygon(const std::vector<PlanPoint>& corners, PlanColour c) {
  ScanPolygon(corners, c, [](int, int) { return true; });
}

void PlanRaster::HatchPolygon(const std::vector<PlanPoint>& corners, PlanColour c, int spacing) {
  // With a spacing of 12, sums of 0 to 3 in every 12 are kept. A spacing below 3 would keep
  // nothing. The stripes hang on the picture's coordinates, so they line up from one polygon to
  // the next.
  ScanPolygon(corners, c, [spacing](int x, int y) { return (x + y) % spacing < spacing / 3; });
}

void PlanRaster::Line(PlanPoint from, PlanPoint to, double width, PlanColour c) {
  const double length = std::hypot(to.X - from.X, to.Y - from.Y);
  // Discs at most half a pixel apart leave no gaps. One step at least lets a line of no length
  // still draw a disc, and keeps i / steps from dividing by zero.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Disc({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t}, width / 2, c);
  }
}

void PlanRaster::Ring(PlanPoint centre, double radius, double width, PlanColour c) {
  const double outer = radius + width / 2, inner = radius - width / 2;
  // The extra pixel on each side makes up for the casts, which cut towards zero.
  for (int y = static_cast<int>(centre.Y - outer) - 1; y <= static_cast<int>(centre.Y + outer) + 1; ++y)
    for (int x = static_cast<int>(centre.X - outer) - 1; x <= static_cast<int>(centre.X + outer) + 1; ++x) {
      const double d = std::hypot(x + 0.5 - centre.X, y + 0.5 - centre.Y);
      if (d >= inner && d <= outer) Dot(x, y, c);
    }
}

namespace {

// The screen font fits a "g" into the rows of the small letters, where in
// the plan's prose it reads as an "s" ("trissered lift"); the plan, which
// has room under its lines, gives it a descender in an eighth row.
constexpr int PlanGlyphRows = 8;
using PlanGlyph = std::array<uint8_t, PlanGlyphRows>;
constexpr PlanGlyph DescendingG = {0x40, 0x40, 0x5E, 0x51, 0x51, 0x5E, 0x50, 0x4E};

PlanGlyph GlyphOf(uint8_t code) {
  if (code == 'g') return DescendingG;
  PlanGlyph glyph{};
  std::copy_n(Font[code], 7, glyph.begin());
  glyph[7] = 0x01;  // an empty row under the screen font's seven
  return glyph;
}

}  // namespace

// In a font row byte the highest set bit ends the row; the bits below it are
// the pixels, bit 0 leftmost.
void PlanRaster::Text(int x, int y, std::string_view text, int scale, PlanColour c) {
  for (const char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    const PlanGlyph glyph = GlyphOf(code);
    for (int row = 0; row < PlanGlyphRows; ++row) {
      const uint8_t bits = glyph[row];
      int end = 7;
      while (end > 0 && (bits & (1 << end)) == 0) --end;
      for (int bit = 0; bit < end; ++bit)
        if (bits & (1 << bit))
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) Dot(x + bit * scale + dx, y + row * scale + dy, c);
    }
    x += GlyphAdvance(code) * scale;
  }
}

// Adds the same advances as Text, so the two must change together or centred labels drift.
int PlanRaster::TextWidth(std::string_view text, int scale) {
  int width = 0;
  for (const char ch : text) width += GlyphAdvance(static_cast<uint8_t>(ch)) * scale;
  return width;
}
