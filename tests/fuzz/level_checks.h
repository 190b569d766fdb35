// What must hold for any text given to the level reader, checked by the
// libFuzzer target: a refusal names a line in one short printable message;
// an accepted level holds only numbers of their fields' size, keeps the
// promises that the movement and the renderer rely on, is checked without
// an error, and survives 64 passes of lifts, frames and steps.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/controls.h"
#include "platform/video.h"
#include "render/render.h"
#include "world/level.h"
#include "world/level_check.h"
#include "world/level_file.h"
#include "world/movement.h"
#include "world/viewer.h"
#include "world/world.h"

namespace level_checks {

constexpr int Passes = 64;

// No numeric field of any line is larger than 16383, so no accepted number
// has more than five digits after its leading zeros: a longer one has
// wrapped. A title and a texture set's name are words, digits or not.
inline std::string LongNumberIn(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    line = line.substr(0, line.find('#'));
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && (line.compare(first, 5, "title") == 0 || line.compare(first, 8, "textures") == 0))
      continue;
    size_t digits = 0;
    bool leading = true;
    for (const char c : line + " ") {
      if (c >= '0' && c <= '9') {
        if (c != '0' || !leading) ++digits, leading = false;
        if (digits > 5) return line;
      } else {
        digits = 0;
        leading = true;
      }
    }
  }
  return "";
}

inline std::string Unsound(const Level& level) {
  if (level.RoomCount < 1 || level.RoomCount > MaxRooms || level.WallCount > MaxWalls) return "room or wall count";
  if (level.StartRoom < 1 || level.StartRoom > level.RoomCount) return "the start room";
  int next = 0;
  for (int r = 1; r <= level.RoomCount; ++r) {
    const Room& room = level.Rooms[r];
    if (room.FirstWall != next || room.LastWall - room.FirstWall < 2) return "room " + std::to_string(r) + "'s walls";
    next = room.LastWall + 1;
    for (int i = room.FirstWall; i <= room.LastWall; ++i) {
      const Wall& w = level.Walls[i];
      if ((w.DX == 0 && w.DY == 0) || w.NextRoom > level.RoomCount || w.NextRoom == r || w.Texture < 1)
        return "wall " + std::to_string(i);
    }
  }
  if (next != level.WallCount) return "the wall count";
  for (int i = 0; i < level.MoverCount; ++i)
    if (level.Movers[i].Room < 1 || level.Movers[i].Room > level.RoomCount ||
        level.Movers[i].Low >= level.Movers[i].High)
      return "lift " + std::to_string(i);
  return "";
}

// Texture pages and a shade table of any content: their bytes are only looked up.
struct AnyPages {
  std::vector<uint8_t> Walls = std::vector<uint8_t>(255 * TexturePageSize);
  std::vector<uint8_t*> Pages;
  std::vector<uint8_t> Shades = std::vector<uint8_t>(ShadeTableSize + 1);
  ::Assets assets;
  AnyPages() {
    for (size_t i = 0; i < Walls.size(); ++i) Walls[i] = static_cast<uint8_t>(i * 37 + i / 4096);
    for (size_t i = 0; i < Shades.size(); ++i) Shades[i] = static_cast<uint8_t>(i);
    for (size_t n = 0; n < 255; ++n) Pages.push_back(Walls.data() + n * TexturePageSize);
    assets.TexturePages = Pages.data();
    assets.TextureCount = 255;
    assets.ShadeTable = Shades.data();
  }
};

// The level's world stepped as the passes step it, each pass drawn and a
// step of the viewer tried in a heading of its own.
inline std::string Walk(const Level& level) {
  const AnyPages pages;
  const auto world = std::make_unique<World>(level);
  CompleteWallLengths(*world);
  StartMovers(*world);
  Viewer viewer = StartViewer(level);
  TrigTables trig;
  BuildTrigTables(trig);
  Renderer renderer;
  std::vector<uint8_t> pixels(ClassicColumns * ClassicRows);
  const Frame frame{pixels.data(), ClassicColumns, ClassicRows, ClassicColumns};
  ControlState controls;
  for (int pass = 0; pass < Passes; ++pass) {
    MoveMovers(*world);
    ApplyGravity(*world, viewer);
    RenderFrame(renderer, *world, viewer, pages.assets, frame);
    viewer.HeadingSin = trig.SinTable[static_cast<uint8_t>(pass * 53)];
    viewer.HeadingCos = trig.CosTable[static_cast<uint8_t>(pass * 53)];
    controls.MoveStep = static_cast<int16_t>(pass % 7 * 40 - 60);
    MoveViewer(*world, viewer, controls);
    if (viewer.CurrentRoom < 1 || viewer.CurrentRoom > level.RoomCount)
      return "the viewer left the rooms at pass " + std::to_string(pass);
  }
  return "";
}

}  // namespace level_checks

// "" when the reader's answer to the text is sound, else what is wrong.
inline std::string CheckLevelReader(const std::string& text) {
  static const auto level = std::make_unique<Level>();
  LevelError error;
  if (!ReadLevel(text, "fuzz.level", *level, error)) {
    if (error.Line < 1) return "the refusal names no line: " + error.Text();
    if (error.Message.size() > 300) return "a message of " + std::to_string(error.Message.size()) + " bytes";
    for (const unsigned char c : error.Text())
      if (c < 0x20 || c > 0x7E) return "a control or non-ASCII byte in the message: " + error.Text();
    return "";
  }
  const std::string wrapped = level_checks::LongNumberIn(text);
  if (!wrapped.empty()) return "a number too long for any field was accepted: " + wrapped;
  const std::string unsound = level_checks::Unsound(*level);
  if (!unsound.empty()) return "an accepted level is unsound: " + unsound;
  // The checker walks every accepted level too; what reads has no error.
  for (const LevelMessage& message : CheckLevel(text, "fuzz.level"))
    if (!message.Warning) return "the checker finds an error in an accepted level: " + message.Text;
  return level_checks::Walk(*level);
}
