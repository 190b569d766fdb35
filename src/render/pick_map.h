// What each pixel of the last frame shows: a wall of a room, a room's floor
// or ceiling, a thing, or nothing drawn this frame. Kept only when a host
// asks for it (the editor's view, --pick): the frame itself is drawn the same
// either way, and without a map the renderer only tests for it per run of
// pixels, never per pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class PickKind : uint8_t { None, Wall, Floor, Ceiling, Thing };

// Rooms as numbered in the level file; a wall counted from 1 within its
// room; a thing from 1 in file order.
struct PickedSurface {
  PickKind Kind = PickKind::None;
  int Room = 0;    // walls, floors and ceilings
  int Number = 0;  // the wall within its room, or the thing
  bool operator==(const PickedSurface&) const = default;
};

// A surface packed into one word per pixel; 0 is nothing.
using PickCode = uint32_t;

constexpr PickCode PickCodeOf(PickKind kind, int room, int number) {
  return static_cast<PickCode>(kind) << 24 | static_cast<PickCode>(room & 0xFF) << 16 |
         static_cast<PickCode>(number & 0xFFFF);
}
PickedSurface SurfaceOfCode(PickCode code);

// "wall ROOM WALL", "floor ROOM", "ceiling ROOM", "thing N" or "none".
std::string PickText(const PickedSurface& surface);

struct PickMap {
  int Width = 0;
  int Height = 0;
  std::vector<PickCode> Codes;  // row by row, Width to a row

  // Sized for a screen and cleared: nothing drawn anywhere.
  void Reset(int width, int height);
  void ClearRows(int first, int last);
  // Columns firstColumn..lastColumn of rows first..last.
  void Clear(int first, int last, int firstColumn, int lastColumn);
  PickCode* Row(int y) { return Codes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width); }
  // Outside the screen is nothing.
  PickedSurface At(int x, int y) const;
};
