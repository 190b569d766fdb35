#include "shell/level_view.h"

#include <algorithm>
#include <cstdio>

#include "platform/data_folder.h"
#include "platform/exit_chain.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

// A host with nothing to show and nothing to read: only the data files are
// read on its machine.
class NoHost final : public Platform {
 public:
  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t*) override {}
  void PresentFrame(const Frame&, std::string_view) override {}
  void SetTextMode() override {}
  int32_t ReadTicks() override { return 0; }
  void TakeOverKeyboard() override {}
  void RestoreKeyboard() override {}
  void DeliverKeyBytes(KeyByteSink&) override {}
  uint16_t MouseReset() override { return 0; }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override { dx = dy = 0; }
  uint16_t MouseReadButtons() override { return 0; }
};

// The pages of the folder's MYWALLS.DAT, or -1 when it cannot be read.
int TexturePages(Machine& m, std::string& why) {
  const std::string path = DataFilePath(m, "MYWALLS.DAT");
  std::string problem;
  std::FILE* file = OpenForReading(path.c_str(), &problem);
  if (file == nullptr) {
    why = "roomwalk: " + path + " cannot be read: " + problem;
    return -1;
  }
  const auto pages = static_cast<int>(std::min<int64_t>(FileSize(file) / TexturePageSize, 65535));
  CloseFile(file);
  return pages;
}

}  // namespace

struct LevelView::Quiet {
  explicit Quiet(const std::string& folder) : machine(Host, folder) { machine.Console.Silent = true; }
  NoHost Host;
  Machine machine;
};

int RoomHolding(const World& world, int32_t x, int32_t y) {
  for (int r = 1; r <= world.RoomCount; ++r) {
    const Room& room = world.Rooms[r];
    int64_t vx = room.X, vy = room.Y;
    bool inside = true;
    for (int i = room.FirstWall & 0xFF; inside && i <= (room.LastWall & 0xFF); ++i) {
      const Wall& wall = world.Walls[i];
      inside = int64_t{wall.DX} * (y - vy) - int64_t{wall.DY} * (x - vx) > 0;
      vx += wall.DX;
      vy += wall.DY;
    }
    if (inside) return r;
  }
  return 0;
}

LevelView::LevelView() = default;
LevelView::~LevelView() { Unload(); }

void LevelView::Unload() {
  if (loaded_) FreeAssets(quiet_->machine, assets_);
  loaded_ = false;
  assets_ = Assets();
}

bool LevelView::Load(const Level& level, const std::string& dataFolder, std::string& why) {
  Unload();
  quiet_ = std::make_unique<Quiet>(dataFolder);
  Machine& m = quiet_->machine;
  const int pages = TexturePages(m, why);
  if (pages < 0) return false;
  LevelError error;
  if (!CheckLevelTextures(level, pages, error)) {
    why = error.Text();
    return false;
  }
  level_ = level;
  world_ = level_;
  LoadAssets(m, assets_, world_, level_);
  if (RunHasEnded(m)) {
    why = "roomwalk: the data files of " + DataFilePath(m, "") + " cannot be used (the error output says why)";
    assets_ = Assets();
    return false;
  }
  loaded_ = true;
  return true;
}

bool LevelView::Draw(const Camera& camera, const ViewGeometry& geometry) {
  if (!(renderer_.Geometry == geometry)) renderer_ = Renderer(geometry);
  pixels_.assign(static_cast<size_t>(geometry.Columns) * static_cast<size_t>(geometry.Rows), uint8_t{0});
  picks_.Reset(geometry.Columns, geometry.Rows);
  cameraRoom_ = loaded_ ? RoomHolding(world_, camera.X, camera.Y) : 0;
  if (cameraRoom_ == 0) return false;
  viewer_ = StartViewer(level_);
  viewer_.PlayerX = static_cast<int16_t>(camera.X);
  viewer_.PlayerY = static_cast<int16_t>(camera.Y);
  viewer_.CurrentRoom = static_cast<int16_t>(cameraRoom_);
  viewer_.Angle = camera.Angle;
  viewer_.Pitch = camera.Pitch;
  viewer_.PlayerZ = world_.Rooms[cameraRoom_].Floor;
  RenderFrame(renderer_, world_, viewer_, assets_, Picture(), nullptr, &picks_);
  return true;
}

Frame LevelView::Picture() {
  const ViewGeometry& g = renderer_.Geometry;
  if (pixels_.size() != static_cast<size_t>(g.Columns) * static_cast<size_t>(g.Rows))
    pixels_.assign(static_cast<size_t>(g.Columns) * static_cast<size_t>(g.Rows), uint8_t{0});
  return {pixels_.data(), g.Columns, g.Rows, g.Columns};
}
