#include "hosts/window/window_icon.h"

#include <SDL.h>

#include <vector>

#include "hosts/icon/icon_shapes.h"

void SetWindowIcon(SDL_Window* window) {
  constexpr int Size = 64;
  std::vector<uint8_t> rgba = IconPixels(IconShapes(), Size);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;  // a window without its icon still plays
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
