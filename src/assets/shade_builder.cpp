#include "assets/assets.h"
#include "assets/shades.h"
#include "platform/console.h"

namespace {

constexpr int BarWidth = 32;

void DrawEmptyBar() {
  ConsoleWrite(" Building Shades [");
  for (int i = 0; i < BarWidth; ++i) ConsoleWrite(" ");
  ConsoleWrite("]\r");
  ConsoleWrite(" Building Shades [");
}

}  // namespace

void BuildShades() {
  DrawEmptyBar();
  for (int level = 0; level < ShadeLevels; ++level) {
    // Rows are one byte shorter than the palette: colour 255 of each level
    // lands on colour 0 of the next, which the next level then overwrites.
    ComputeShadeRow(Palette, level, ShadeTable + level * ShadeLevels);
    if (level % 8 == 0) ConsoleWrite(".");
  }
  ConsoleLineEnd();
}
