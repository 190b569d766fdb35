#include "render/pick_map.h"

#include <algorithm>

PickedSurface SurfaceOfCode(PickCode code) {
  const auto kind = static_cast<PickKind>(code >> 24);
  const int room = static_cast<int>(code >> 16 & 0xFF);
  const int number = static_cast<int>(code & 0xFFFF);
  switch (kind) {
    case PickKind::Wall:
      return {kind, room, number};
    case PickKind::Floor:
    case PickKind::Ceiling:
      return {kind, room, 0};
    case PickKind::Thing:
      return {kind, 0, number};
    case PickKind::None:
      break;
  }
  return {};
}

std::string PickText(const PickedSurface& s) {
  switch (s.Kind) {
    case PickKind::Wall:
      return "wall " + std::to_string(s.Room) + " " + std::to_string(s.Number);
    case PickKind::Floor:
      return "floor " + std::to_string(s.Room);
    case PickKind::Ceiling:
      return "ceiling " + std::to_string(s.Room);
    case PickKind::Thing:
      return "thing " + std::to_string(s.Number);
    case PickKind::None:
      break;
  }
  return "none";
}

void PickMap::Reset(int width, int height) {
  Width = width;
  Height = height;
  Codes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), PickCode{0});
}

void PickMap::ClearRows(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, Height - 1);
  if (first <= last) std::fill(Row(first), Row(last + 1), PickCode{0});
}

void PickMap::Clear(int first, int last, int firstColumn, int lastColumn) {
  if (firstColumn <= 0 && lastColumn >= Width - 1) return ClearRows(first, last);
  firstColumn = std::max(firstColumn, 0);
  lastColumn = std::min(lastColumn, Width - 1);
  if (firstColumn > lastColumn) return;
  for (int y = std::max(first, 0); y <= std::min(last, Height - 1); ++y)
    std::fill(Row(y) + firstColumn, Row(y) + lastColumn + 1, PickCode{0});
}

PickedSurface PickMap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
  return SurfaceOfCode(
      Codes[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]);
}
