#include "render/level_map.h"

#include "platform/angle_trig.h"
#include "world/world.h"
#include "world/viewer.h"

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

// A dart pointing the way the viewer faces, on the map's centre.
void DrawViewerArrow(const MapCanvas& canvas, const LevelMapState& map, const Viewer& viewer,
                     const ViewGeometry& g, MapPoint centre, uint8_t colour) {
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
  DrawViewerArrow(canvas, map, viewer, g, projection.Centre(), colours.Viewer);
}
