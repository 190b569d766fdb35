#include "shell/map_view.h"

#include <algorithm>
#include <cstring>

#include "render/band_threads.h"
#include "render/render.h"
#include "shell/engine.h"

namespace {

void Zoom(LevelMapState& map, int step) { map.Zoom = std::clamp(map.Zoom + step, 0, MapZoomCount - 1); }

int TakeBoth(KeyboardState& keys, uint8_t key, uint8_t otherKey) {
  return TakePresses(keys, key) + TakePresses(keys, otherKey);
}

// The view window's pixels as they were kept; a screen that changed its
// size since has been cleared, and gets nothing back.
void PutViewBack(LevelMapState& map, const ViewGeometry& g, const Frame& screen) {
  if (map.KeptView.size() == static_cast<size_t>(screen.Height) * static_cast<size_t>(screen.Stride)) {
    const MapCanvas window = ViewCanvas(g, screen);
    for (int y = window.Top; y <= window.Bottom; ++y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(screen.Stride) + static_cast<size_t>(window.Left);
      std::memcpy(screen.Row(y) + window.Left, map.KeptView.data() + at,
                  static_cast<size_t>(window.Right - window.Left + 1));
    }
  }
  map.KeptView.clear();
}

}  // namespace

// Each press counts, however many a pass brings.
void TakeMapKeys(LevelMapState& map, KeyboardState& keys) {
  if (TakePresses(keys, ScanTab) % 2 == 1) map.Shown = !map.Shown;
  const int turns = TakePresses(keys, ScanR);
  const int out = TakeBoth(keys, ScanMinus, ScanPadMinus);
  const int in = TakeBoth(keys, ScanEquals, ScanPadPlus);
  if (!map.Shown) return;
  if (turns % 2 == 1) map.NorthUp = !map.NorthUp;
  Zoom(map, out - in);
}

void DrawPassPicture(EngineState& engine, BandThreads& bands, PickMap* picks) {
  LevelMapState& map = engine.levelMap;
  VideoState& video = engine.machine.Video;
  const ViewGeometry& g = engine.renderer.Geometry;
  if (map.Shown) {
    if (map.KeptView.empty()) map.KeptView = video.FrameBuffer;
    DrawLevelMap(map, engine.world, engine.viewer, ChooseMapColours(engine.assets.Palette), g, video.Screen());
    if (picks != nullptr) picks->Reset(g.Columns, g.Rows);
    return;
  }
  if (!map.KeptView.empty()) PutViewBack(map, g, video.Screen());
  bands.Render(engine.renderer, engine.world, engine.viewer, engine.assets, video.Screen(), &map.Seen, picks);
}
