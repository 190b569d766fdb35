// The map that Tab shows in place of the view: the walls seen so far from
// above, portals apart from solid walls, and the viewer as an arrow at the
// view's centre, the map turning with the viewer or with north up.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "render/map_colours.h"
#include "render/map_drawing.h"
#include "render/view_geometry.h"
#include "render/walls_seen.h"

struct Viewer;
struct World;

// Level units a pixel of the classic screen spans, closest first; a finer
// screen spans them with Detail times the pixels.
inline constexpr int MapZooms[] = {2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
constexpr int MapZoomCount = sizeof MapZooms / sizeof MapZooms[0];
constexpr int DefaultMapZoom = 4;

// The map's half of a run's state.
struct LevelMapState {
  bool Shown = false;
  bool NorthUp = false;         // false: the viewer faces up and the map turns
  int Zoom = DefaultMapZoom;    // an index into MapZooms
  WallsSeen Seen;               // marked by every frame of the view the player sees
  // What the host is shown while the map shows: the screen, with the map
  // over its view window. The screen itself keeps the view.
  std::vector<uint8_t> Picture;
};

// The view window, where the map is drawn.
MapCanvas ViewCanvas(const ViewGeometry& g, const Frame& frame);

// The map, over the whole of ViewCanvas.
void DrawLevelMap(const LevelMapState& map, const World& world, const Viewer& viewer, const MapColours& colours,
                  const ViewGeometry& g, const Frame& frame);
