// The map in the run: the keys that show it, turn it and zoom it, and the
// pass's picture, the view or the map in its place.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"
#include "render/level_map.h"

class BandThreads;
struct PickMap;
struct EngineState;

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

// The view as the renderer draws it, or the map in its window. The view
// that the map covered is put back before the view is drawn again, so that
// the pixels a frame leaves alone are the view's, not the map's. picks, when
// given, gets what each pixel shows: nothing at all while the map shows.
void DrawPassPicture(EngineState& engine, BandThreads& bands, PickMap* picks = nullptr);
