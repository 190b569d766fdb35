#include "world/room_outline.h"

#include <cstddef>

namespace {

int64_t Cross(GroundPoint from, GroundPoint to, GroundPoint p) {
  return (to.X - from.X) * (p.Y - from.Y) - (to.Y - from.Y) * (p.X - from.X);
}

// A side of a whose line has all of b on its outer side or on it keeps the
// insides apart; two convex outlines overlap when no side of either does.
bool SeparatedBySideOf(const std::vector<GroundPoint>& a, const std::vector<GroundPoint>& b) {
  for (size_t k = 0; k < a.size(); ++k) {
    const GroundPoint from = a[k], to = a[(k + 1) % a.size()];
    bool allOutside = true;
    for (const GroundPoint& p : b) allOutside = allOutside && Cross(from, to, p) <= 0;
    if (allOutside) return true;
  }
  return false;
}

struct Real {
  double X, Y;
};

// The part of the polygon on the inner side of the line from -> to.
std::vector<Real> ClipToSide(const std::vector<Real>& polygon, GroundPoint from, GroundPoint to) {
  const auto side = [&](Real p) {
    return static_cast<double>(to.X - from.X) * (p.Y - static_cast<double>(from.Y)) -
           static_cast<double>(to.Y - from.Y) * (p.X - static_cast<double>(from.X));
  };
  std::vector<Real> out;
  for (size_t k = 0; k < polygon.size(); ++k) {
    const Real p = polygon[k], q = polygon[(k + 1) % polygon.size()];
    const double sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      const double t = sp / (sp - sq);
      out.push_back({p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t});
    }
  }
  return out;
}

}  // namespace

std::vector<GroundPoint> RoomOutline(const Level& level, int room) {
  const Room& r = level.Rooms[room];
  std::vector<GroundPoint> outline;
  GroundPoint p{r.X, r.Y};
  for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i) {
    outline.push_back(p);
    p = {p.X + level.Walls[i].DX, p.Y + level.Walls[i].DY};
  }
  return outline;
}

bool InsidesOverlap(const std::vector<GroundPoint>& a, const std::vector<GroundPoint>& b, double& x, double& y) {
  if (SeparatedBySideOf(a, b) || SeparatedBySideOf(b, a)) return false;
  std::vector<Real> shared;
  for (const GroundPoint& p : b) shared.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
  for (size_t k = 0; k < a.size() && !shared.empty(); ++k) shared = ClipToSide(shared, a[k], a[(k + 1) % a.size()]);
  x = y = 0;
  for (const Real& p : shared) {
    x += p.X;
    y += p.Y;
  }
  if (!shared.empty()) {
    x /= static_cast<double>(shared.size());
    y /= static_cast<double>(shared.size());
  }
  return true;
}
