// Starting SDL's video on a real display, never on a stand-in.
#pragma once
#include <string>

// Starts SDL's video subsystem on the first display driver that finds a
// display. SDL would otherwise fall back to its offscreen driver when there
// is none, and the run would go on with nothing shown. A driver named in
// SDL_VIDEODRIVER is used as asked. False, with SDL's reason, when there is
// no display.
bool StartVideo(std::string& error);

// The window's class (WM_CLASS, and the application id on Wayland), which
// the menu entry names as its StartupWMClass.
constexpr const char* WindowClass = "roomwalk";
