// A level drawn from a camera of the caller's choosing, outside any run: the
// editor's view beside its plan, drawn again after every change. It reads
// the data files as a run's start-up does, on a machine of its own whose
// console no one sees, and draws each picture afresh (no pixel is left from
// the one before), keeping what every pixel shows for picks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/frame.h"
#include "render/pick_map.h"
#include "render/render.h"
#include "render/view_geometry.h"
#include "world/level.h"
#include "world/viewer.h"

// Where the view stands and looks: a point of the ground, the angle (0
// north, 64 west) and the pitch as the viewer has them. The eye is 32 units
// above the floor of the room that holds the point.
struct Camera {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Angle = 0;
  int16_t Pitch = 0;
};

// The first room of the level, in file order, that holds the point strictly
// inside (as the start must lie in its room); 0 for none.
int RoomHolding(const World& world, int32_t x, int32_t y);

class LevelView {
 public:
  LevelView();
  ~LevelView();
  LevelView(const LevelView&) = delete;
  LevelView& operator=(const LevelView&) = delete;

  // Takes the level and reads the data files of the folder (empty: the
  // working directory) for it. False, with the one line that says why, when
  // they cannot be read or hold fewer pages than the level uses; the view
  // then has no level.
  bool Load(const Level& level, const std::string& dataFolder, std::string& why);
  bool Loaded() const { return loaded_; }
  // The level and its data files let go.
  void Unload();

  // Draws the level from the camera on a screen of the geometry, cleared to
  // colour 0 first. False (the picture all colour 0, every pick nothing) when
  // no level is loaded or the camera stands in no room.
  bool Draw(const Camera& camera, const ViewGeometry& geometry);

  // The last picture, as palette indices, and the level's palette (768 bytes
  // of 6-bit red, green, blue).
  Frame Picture();
  const uint8_t* Palette() const { return assets_.Palette; }
  const ViewGeometry& ScreenGeometry() const { return renderer_.Geometry; }
  // The room the last picture was drawn from, 0 for none.
  int CameraRoom() const { return cameraRoom_; }
  // What the last picture shows at pixel (x, y).
  PickedSurface PickAt(int x, int y) const { return picks_.At(x, y); }

 private:
  struct Quiet;
  std::unique_ptr<Quiet> quiet_;  // the machine the data files are read on
  Level level_;
  World world_;
  Assets assets_;
  Renderer renderer_;
  Viewer viewer_;
  PickMap picks_;
  std::vector<uint8_t> pixels_;
  bool loaded_ = false;
  int cameraRoom_ = 0;
};
