// Another X client can destroy the window (a window manager's kill, or
// xdotool windowclose) or cut the program's connection to the display. SDL2
// reports neither; this watch sees both on an X11 display.
#pragma once
#include <SDL.h>

// Starts watching the window: X errors about it stop being fatal, and SDL
// passes on the X events that tell of its end. Nothing on other displays.
void WatchX11Window(SDL_Window* window);

// True when the event says the watched window was destroyed.
bool IsX11WindowDestroyed(const SDL_Event& event);

// True once the watched window is gone: drawing into it is pointless then.
bool X11WindowGone();

// Waits for the answers to every request made so far, while the watch still
// takes the errors of a destroyed window; call it after destroying the
// window and before SDL_Quit, which gives the errors back to Xlib's default.
void SettleX11Errors();
