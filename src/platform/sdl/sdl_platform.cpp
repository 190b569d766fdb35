// Temporary: the window platform is being written.
#include "platform/sdl/sdl_platform.h"

#include <iostream>

int RunWindowed(const std::vector<std::string>&) {
  std::cerr << "roomwalk: the window is not built yet; use --headless\n";
  return 1;
}
