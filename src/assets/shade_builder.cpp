#include "assets/assets.h"
#include "assets/shades.h"
#include "platform/console.h"

namespace {

constexpr int BarWidth = 32;

void DrawEmptyBar(Machine& m) {
  ConsoleWrite(m, " Building Shades [");
  for (int i = 0; i < BarWidth; ++i) ConsoleWrite(m, " ");
  ConsoleWrite(m, "]\r");
  ConsoleWrite(m, " Building Shades [");
}

}  // namespace

void BuildShades(Machine& m, Assets& assets) {
  DrawEmptyBar(m);
  for (int level = 0; level < ShadeLevels; ++level) {
    // Rows are one byte shorter than the palette: colour 255 of each level
    // lands on colour 0 of the next, which the next level then overwrites.
    ComputeShadeRow(assets.Palette, level, assets.ShadeTable + level * ShadeLevels);
    if (level % 8 == 0) ConsoleWrite(m, ".");
  }
  ConsoleLineEnd(m);
}
