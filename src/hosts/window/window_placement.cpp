#include "hosts/window/window_placement.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "hosts/window/picture_fit.h"

namespace {

constexpr int PreferredScale = 3;

}  // namespace

SDL_Window* WindowPlacement::Open(const std::string& title, std::string& error) {
  SDL_Rect desktop{0, 0, WindowWidth(PreferredScale), WindowHeight(PreferredScale, true)};
  SDL_GetDisplayUsableBounds(0, &desktop);
  int w = 0, h = 0;
  OpeningSize(desktop, w, h);
  const bool placed = options_.Positioned && OnSomeDisplay(options_.X, options_.Y);
  window_ = SDL_CreateWindow(title.c_str(), placed ? options_.X : SDL_WINDOWPOS_CENTERED,
                             placed ? options_.Y : SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  windowedW_ = w;
  windowedH_ = h;
  if (window_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GetWindowPosition(window_, &windowX_, &windowY_);
  return window_;
}

// The size asked for (--size, --scale or the one that fits), brought down
// to the desktop with a note when it is larger.
void WindowPlacement::OpeningSize(const SDL_Rect& desktop, int& w, int& h) const {
  if (options_.Width > 0) {
    w = std::min(options_.Width, desktop.w);
    h = std::min(options_.Height, desktop.h);
    if (w != options_.Width || h != options_.Height)
      std::cerr << "roomwalk: the window size " << options_.Width << "x" << options_.Height
                << " is larger than the desktop (" << desktop.w << "x" << desktop.h
                << "); the window opens at " << w << "x" << h << "\n";
    return;
  }
  // A finer view is worth a window that shows each of its pixels.
  const int asked = options_.Scale != 0 ? options_.Scale : std::max(PreferredScale, options_.Detail);
  const int scale = FittingScale(desktop.w, desktop.h, options_.Aspect, asked);
  if (options_.Scale != 0 && scale != options_.Scale)
    std::cerr << "roomwalk: --scale " << options_.Scale << " is larger than the desktop ("
              << desktop.w << "x" << desktop.h << "); the window opens at scale " << scale << "\n";
  w = WindowWidth(scale);
  h = WindowHeight(scale, options_.Aspect);
  // A widescreen view opens in a window of today's 16:9, as wide as the
  // desktop allows.
  if (options_.Widescreen) w = std::min(desktop.w, h * 16 / 9);
}

// A place saved on a monitor that is gone would open the window out of sight.
bool WindowPlacement::OnSomeDisplay(int x, int y) const {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    const SDL_Point corner{x, y};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return true;
  }
  return false;
}

void WindowPlacement::Show() {
  if (options_.Fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(window_);
  placed_ = std::chrono::steady_clock::now();
  SDL_RaiseWindow(window_);
}

void WindowPlacement::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  saver_.Set("fullscreen", full ? "false" : "true", std::chrono::steady_clock::now());
}

// Out of fullscreen only. The window manager's first placement is not the
// player's.
void WindowPlacement::Remember(const SDL_WindowEvent& event) {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (event.event == SDL_WINDOWEVENT_RESIZED &&
      (event.data1 != windowedW_ || event.data2 != windowedH_)) {
    windowedW_ = event.data1;
    windowedH_ = event.data2;
    saver_.Set("size", std::to_string(windowedW_) + "x" + std::to_string(windowedH_), now);
    saver_.Set("scale", std::nullopt, now);  // the size takes its place
  }
  constexpr auto Settling = std::chrono::seconds(1);
  if (event.event == SDL_WINDOWEVENT_MOVED && now - placed_ > Settling &&
      (event.data1 != windowX_ || event.data2 != windowY_)) {
    windowX_ = event.data1;
    windowY_ = event.data2;
    saver_.Set("position", std::to_string(windowX_) + "," + std::to_string(windowY_), now);
  }
}
