/*
 * Notices when the X11 window is destroyed from outside, and ends the process with a message when
 * the display connection is lost. WatchX11Window remembers the window and installs two Xlib
 * handlers; after that, an X error naming the window or its DestroyNotify event sets the shared
 * Gone flag. SettleX11Errors collects outstanding errors and ends the watch. Where SDL has no X11
 * driver, the functions do nothing or answer false.
 */
#include "hosts/window/x11_window_watch.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/exit_codes.h"

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);

Display* WatchedDisplay = nullptr;
Window Watched = 0;
bool Gone = false;
ErrorHandler PreviousHandler = nullptr;

// Errors about the window once another client has destroyed it are expected:
// every request that still names it fails until the run has ended.
int OnXError(Display* display, XErrorEvent* error) {
  // Once Gone is set, errors about any resource are swallowed; until then, those about other
  // resources go to the previous handler.
  if (Gone || (Watched != 0 && error->resourceid == Watched)) {
    Gone = true;
    return 0;
  }
  return PreviousHandler ? PreviousHandler(display, error) : 0;
}

// Xlib ends the process when this returns; say why first.
int OnXIOError(Display*) {
  const char line[] = "roomwalk: the connection to the display was lost\n";
  if (write(STDERR_FILENO, line, sizeof line - 1) < 0) {
    // Nothing more can be said.
  }
  _exit(DisplayLostCode);
}

template <typename T>
T XlibFunction(const char* name) {
  void* f = dlsym(RTLD_DEFAULT, name);
  if (f == nullptr) {
    // RTLD_NOLOAD finds a libX11 already in the process whose symbols are not global, and never
    // loads one. If both lookups fail, the result is null.
    if (void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD)) f = dlsym(lib, name);
  }
  return reinterpret_cast<T>(f);
}

#endif

}  // namespace

void WatchX11Window(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  auto setError = XlibFunction<ErrorHandler (*)(ErrorHandler)>("XSetErrorHandler");
  auto setIOError = XlibFunction<IOErrorHandler (*)(IOErrorHandler)>("XSetIOErrorHandler");
  if (setError == nullptr || setIOError == nullptr) return;
  WatchedDisplay = info.info.x11.display;
  Watched = info.info.x11.window;
  Gone = false;
  PreviousHandler = setError(OnXError);
  setIOError(OnXIOError);
  // SDL leaves these events off by default; without them IsX11WindowDestroyed would have nothing
  // to see.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  (void)window;
#endif
}

bool IsX11WindowDestroyed(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify || Watched == 0 || x.xdestroywindow.window != Watched) return false;
  Gone = true;
  return true;
#else
  (void)event;
  return false;
#endif
}

bool X11WindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return Gone;
#else
  return false;
#endif
}

void SettleX11Errors() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (WatchedDisplay == nullptr) return;
  // This must come before Watched is cleared, or OnXError would no longer recognise late errors
  // about the window. Gone keeps its value.
  if (auto sync = XlibFunction<int (*)(Display*, int)>("XSync")) sync(WatchedDisplay, 0);
  WatchedDisplay = nullptr;
  Watched = 0;
#endif
}
