#include "shell/map_view.h"

#include <algorithm>
#include <cstring>

#include "assets/assets.h"
#include "render/pick_map.h"
#include "render/render.h"
#include "render/render_pool.h"

namespace {

void Zoom(LevelMapState& map, int step) { map.Zoom = std::clamp(map.Zoom + step, 0, MapZoomCount - 1); }

int TakeBoth(KeyboardState& keys, uint8_t key, uint8_t otherKey) {
  return TakePresses(keys, key) + TakePresses(keys, otherKey);
}

}  // namespace

// Each press counts, however many a pass brings.
void TakeMapKeys(LevelMapState& map, KeyboardState& keys) {
  // Presses cancel in pairs: two Tabs change nothing, three toggle once.
  if (TakePresses(keys, ScanTab) % 2 == 1) map.Shown = !map.Shown;
  // These presses are taken before the test of Shown, so those made while the map is hidden are
  // used up and do not act when it opens.
  const int turns = TakePresses(keys, ScanR);
  const int out = TakeBoth(keys, ScanMinus, ScanPadMinus);
  const int in = TakeBoth(keys, ScanEquals, ScanPadPlus);
  if (!map.Shown) return;
  if (turns % 2 == 1) map.NorthUp = !map.NorthUp;
  // A higher Zoom is further out: three presses out and one in move it by 2, within its range.
  Zoom(map, out - in);
}

void DrawView(LevelMapState& map, Renderer& renderer, RenderPool& pool, const World& world, const Viewer& viewer,
              const Assets& assets, const Frame& screen, PickMap* picks) {
  if (!map.Shown) return pool.Render(renderer, world, viewer, assets, screen, &map.Seen, picks);
  pool.Render(renderer, world, viewer, assets, screen);
  if (picks != nullptr) picks->Reset(renderer.Geometry.Columns, renderer.Geometry.Rows);
}

void DrawShownPicture(const LevelMapState& map, const World& world, const Viewer& viewer, const Assets& assets,
                      const ViewGeometry& g, const Frame& screen, const Frame& out) {
  for (int y = 0; y < screen.Height; ++y) std::memcpy(out.Row(y), screen.Row(y), static_cast<size_t>(screen.Width));
  if (map.Shown) DrawLevelMap(map, world, viewer, ChooseMapColours(assets.Palette), g, out);
}

Frame ShownPicture(LevelMapState& map, const World& world, const Viewer& viewer, const Assets& assets,
                   const ViewGeometry& g, const Frame& screen) {
  if (!map.Shown) return screen;
  map.Picture.resize(static_cast<size_t>(screen.Width) * static_cast<size_t>(screen.Height));
  const Frame picture{map.Picture.data(), screen.Width, screen.Height, screen.Width};
  DrawShownPicture(map, world, viewer, assets, g, screen, picture);
  return picture;
}
