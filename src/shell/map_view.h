// The map in the run: the keys that show it, turn it and zoom it, and the
// pass's picture, the view or the map in its place.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"
#include "render/level_map.h"

struct Assets;
class RenderPool;
struct PickMap;
struct Renderer;
struct Viewer;
struct World;

// Scan codes of the map's keys: Tab shows and hides it, R turns it between
// north up and turning with the viewer, - and = (or the keypad's - and +)
// zoom out and in.
enum MapKey : uint8_t {
  ScanMinus = 12,
  ScanEquals = 13,
  ScanTab = 15,
  ScanR = 19,
  ScanPadMinus = 74,
  ScanPadPlus = 78,
};

// Takes the presses of the map's keys since the last pass; all but Tab's
// count only while the map shows.
void TakeMapKeys(LevelMapState& map, KeyboardState& keys);

// The pass's view, drawn into the screen whether the map shows or not, so
// that the pixels a frame leaves alone are always the view's; the walls it
// draws are marked seen, and picks (when given) gets what each pixel shows,
// only while the player sees them: while the map shows, nothing at all.
void DrawView(LevelMapState& map, Renderer& renderer, RenderPool& pool, const World& world, const Viewer& viewer,
              const Assets& assets, const Frame& screen, PickMap* picks = nullptr);

// What the host is shown: the screen, or, while the map shows, a copy of it
// (the text and all) with the map of world and viewer over the view window.
Frame ShownPicture(LevelMapState& map, const World& world, const Viewer& viewer, const Assets& assets,
                   const ViewGeometry& g, const Frame& screen);

// As ShownPicture, into out, a frame of the screen's size.
void DrawShownPicture(const LevelMapState& map, const World& world, const Viewer& viewer, const Assets& assets,
                      const ViewGeometry& g, const Frame& screen, const Frame& out);
