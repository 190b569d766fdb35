#include "hosts/window/display_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Drivers that show nothing on a screen.
bool IsStandIn(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// A Wayland session always names its display; trying one without it only
// makes libwayland print complaints.
bool WorthTrying(const char* driver) {
  if (IsStandIn(driver)) return false;
  if (std::strcmp(driver, "wayland") == 0) return std::getenv("WAYLAND_DISPLAY") != nullptr;
  return true;
}

// A variable set to an empty text counts as not set.
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The display a driver tries, for the message when it cannot be reached.
std::string DisplayTried(const std::string& driver) {
  // With DISPLAY at ":0" this gives "X display :0"; without it, "X display (DISPLAY is not set)".
  auto named = [](const char* kind, const char* variable) {
    return std::string(kind) + " " +
           (EnvSet(variable) ? std::string(std::getenv(variable)) : std::string("(") + variable +
                                                                        " is not set)");
  };
  if (driver == "x11") return named("X display", "DISPLAY");
  if (driver == "wayland") return named("Wayland display", "WAYLAND_DISPLAY");
  return driver + " display";
}

}  // namespace

bool StartVideo(std::string& error) {
  // The window's class, which ties it to the menu entry (its StartupWMClass)
  // and the icon; a class the user sets stays.
  setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
  if (EnvSet("SDL_VIDEODRIVER")) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    error = DisplayTried(std::getenv("SDL_VIDEODRIVER")) + ": " + SDL_GetError();
    return false;
  }
  std::string firstError;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (driver == nullptr || !WorthTrying(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    if (firstError.empty()) firstError = DisplayTried(driver) + ": " + SDL_GetError();
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  error = firstError.empty() ? "no display driver" : firstError;
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) error = "no display is set";
  return false;
}
