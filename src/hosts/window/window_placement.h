// Where the window opens and where the player leaves it: its size and place
// out of fullscreen, and fullscreen itself, kept in the settings file.
#pragma once
#include <SDL.h>

#include <chrono>
#include <string>

#include "hosts/window/settings_saver.h"
#include "hosts/window/window_options.h"

class WindowPlacement {
 public:
  WindowPlacement(const WindowOptions& options, SettingsSaver& saver) : options_(options), saver_(saver) {}

  // The window, hidden: at the size asked for (brought down to the desktop,
  // with a note, when larger), at the place asked for when that lies on a
  // display. Null, with SDL's reason, when it cannot be made.
  SDL_Window* Open(const std::string& title, std::string& error);
  // Shows it, on the whole desktop when asked for, and raises it.
  void Show();
  void ToggleFullscreen();
  // A resize or a move of the player's.
  void Remember(const SDL_WindowEvent& event);

 private:
  void OpeningSize(const SDL_Rect& desktop, int& w, int& h) const;
  bool OnSomeDisplay(int x, int y) const;

  const WindowOptions& options_;
  SettingsSaver& saver_;
  SDL_Window* window_ = nullptr;
  int windowedW_ = 0, windowedH_ = 0;  // the window's last size and place out of fullscreen
  int windowX_ = 0, windowY_ = 0;
  std::chrono::steady_clock::time_point placed_{};  // when the window was first shown
};
