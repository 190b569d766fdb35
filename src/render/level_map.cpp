#include "render/level_map.h"

#include <vector>

#include "platform/angle_trig.h"
#include "world/viewer.h"
#include "world/world.h"

namespace {

// The angle whose way ahead is up on the map: north (Angle 0, toward -Y, so
// that the map turned north up is the plan), or the viewer's own.
constexpr uint8_t NorthAngle = 0;

// The arrow's corners in classic pixels: ahead of the viewer's place, and
// beside it (to the right).
struct ArrowCorner {
  double Ahead;
  double Right;
};
constexpr ArrowCorner ArrowTip{7.0, 0.0};
constexpr ArrowCorner ArrowWing{-5.0, 5.0};
constexpr ArrowCorner ArrowNotch{-2.0, 0.0};

// Level points seen from above as the view sees them: the view's way ahead
// up, its right to the right.
class MapProjection {
 public:
  MapProjection(const LevelMapState& map, const Viewer& viewer, const ViewGeometry& g)
      : viewerX_(viewer.PlayerX),
        viewerY_(viewer.PlayerY),
        up_(SineCosineOfAngle(map.NorthUp ? NorthAngle : viewer.Angle)),
        scale_(static_cast<double>(g.Detail) / MapZooms[map.Zoom]),
        centre_{g.CentreX + 0.5, (g.ViewTop + g.ViewBottom) / 2 + 0.5} {}

  MapPoint Place(int32_t x, int32_t y) const {
    const double dx = x - viewerX_, dy = y - viewerY_;
    const double right = dx * up_.Cos - dy * up_.Sin;
    const double ahead = -dx * up_.Sin - dy * up_.Cos;
    return {centre_.X + right * scale_, centre_.Y - ahead * scale_};
  }
  MapPoint Centre() const { return centre_; }

 private:
  int32_t viewerX_, viewerY_;
  AngleSineCosine up_;
  double scale_;
  MapPoint centre_;
};

// The walls seen, solid ones first so that a portal shows whole where the
// two meet.
void DrawWalls(const MapCanvas& canvas, const LevelMapState& map, const World& world, const MapProjection& projection,
               const MapColours& colours, bool portals) {
  for (int r = 1; r <= world.RoomCount; ++r) {
    const Room& room = world.Rooms[r];
    int32_t x = room.X, y = room.Y;
    for (int i = room.FirstWall & 0xFF; i <= (room.LastWall & 0xFF); ++i) {
      const Wall& wall = world.Walls[i];
      const int32_t nextX = x + wall.DX, nextY = y + wall.DY;
      if (map.Seen[static_cast<size_t>(i)] && (wall.NextRoom != 0) == portals)
        DrawMapLine(canvas, projection.Place(x, y), projection.Place(nextX, nextY),
                    portals ? colours.Portal : colours.SolidWall);
      x = nextX;
      y = nextY;
    }
  }
}

// The middle of each wall of a room, in wall order.
std::vector<MapPoint> WallMiddles(const World& world, int room, const MapProjection& projection) {
  std::vector<MapPoint> middles;
  const Room& r = world.Rooms[room];
  int32_t x = r.X, y = r.Y;
  for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i) {
    const Wall& wall = world.Walls[i];
    const MapPoint a = projection.Place(x, y), b = projection.Place(x + wall.DX, y + wall.DY);
    middles.push_back({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
    x += wall.DX;
    y += wall.DY;
  }
  return middles;
}

bool RoomSeen(const LevelMapState& map, const World& world, int room) {
  const Room& r = world.Rooms[room];
  for (int i = r.FirstWall & 0xFF; i <= (r.LastWall & 0xFF); ++i)
    if (map.Seen[static_cast<size_t>(i)]) return true;
  return false;
}

// A square of the given half size in classic pixels about a point.
void DrawMapSquare(const MapCanvas& canvas, MapPoint at, double half, uint8_t colour) {
  const double h = half * canvas.Pen;
  const MapPoint a{at.X - h, at.Y - h}, b{at.X + h, at.Y - h}, c{at.X + h, at.Y + h}, d{at.X - h, at.Y + h};
  FillMapTriangle(canvas, a, b, c, colour);
  FillMapTriangle(canvas, a, c, d, colour);
}

// Of the rooms seen: a door as a bar across its room (between its first
// and last solid walls, which face each other in a door between two
// portals), a switch as a square on its wall, a thing as a dot.
void DrawDoorsSwitchesAndThings(const MapCanvas& canvas, const LevelMapState& map, const World& world,
                                const MapProjection& projection, const MapColours& colours) {
  for (int m = 0; m < world.MoverCount; ++m) {
    const Mover& mover = world.Movers[m];
    if (mover.Kind != MoverKind::Door || !RoomSeen(map, world, mover.Room)) continue;
    const std::vector<MapPoint> middles = WallMiddles(world, mover.Room, projection);
    const int first = world.Rooms[mover.Room].FirstWall & 0xFF;
    int from = -1, to = -1;
    for (int k = 0; k < static_cast<int>(middles.size()); ++k) {
      if (world.Walls[first + k].NextRoom != 0) continue;
      if (from < 0) from = k;
      to = k;
    }
    if (from >= 0 && to > from)
      DrawMapLine(canvas, middles[static_cast<size_t>(from)], middles[static_cast<size_t>(to)], colours.Viewer);
  }
  for (int r = 1; r <= world.RoomCount; ++r) {
    const Room& room = world.Rooms[r];
    const int first = room.FirstWall & 0xFF;
    std::vector<MapPoint> middles;
    for (int i = first; i <= (room.LastWall & 0xFF); ++i) {
      if (world.SwitchTarget[i] == 0 || !map.Seen[static_cast<size_t>(i)]) continue;
      if (middles.empty()) middles = WallMiddles(world, r, projection);
      DrawMapSquare(canvas, middles[static_cast<size_t>(i - first)], 1.5, colours.Viewer);
    }
  }
  for (int t = 0; t < world.ThingCount; ++t) {
    const Thing& thing = world.Things[t];
    if (RoomSeen(map, world, thing.Room))
      DrawMapSquare(canvas, projection.Place(thing.X, thing.Y), 1.0, colours.SolidWall);
  }
}

// A dart pointing the way the viewer faces, on the map's centre.
void DrawViewerArrow(const MapCanvas& canvas, const LevelMapState& map, const Viewer& viewer, const ViewGeometry& g,
                     MapPoint centre, uint8_t colour) {
  const uint8_t turn = static_cast<uint8_t>((map.NorthUp ? NorthAngle : viewer.Angle) - viewer.Angle);
  const AngleSineCosine facing = SineCosineOfAngle(turn);
  const double aheadX = facing.Sin * g.Detail, aheadY = -facing.Cos * g.Detail;
  const auto corner = [&](ArrowCorner c) {
    return MapPoint{centre.X + c.Ahead * aheadX - c.Right * aheadY, centre.Y + c.Ahead * aheadY + c.Right * aheadX};
  };
  const MapPoint tip = corner(ArrowTip), notch = corner(ArrowNotch);
  FillMapTriangle(canvas, tip, corner(ArrowWing), notch, colour);
  FillMapTriangle(canvas, tip, notch, corner({ArrowWing.Ahead, -ArrowWing.Right}), colour);
}

}  // namespace

MapCanvas ViewCanvas(const ViewGeometry& g, const Frame& frame) {
  return {frame, g.ViewLeft, g.ViewTop, g.ViewRight, g.ViewBottom, g.Detail};
}

void DrawLevelMap(const LevelMapState& map, const World& world, const Viewer& viewer, const MapColours& colours,
                  const ViewGeometry& g, const Frame& frame) {
  const MapCanvas canvas = ViewCanvas(g, frame);
  const MapProjection projection(map, viewer, g);
  FillMapRectangle(canvas, colours.Ground);
  DrawWalls(canvas, map, world, projection, colours, false);
  DrawWalls(canvas, map, world, projection, colours, true);
  DrawDoorsSwitchesAndThings(canvas, map, world, projection, colours);
  DrawViewerArrow(canvas, map, viewer, g, projection.Centre(), colours.Viewer);
}
