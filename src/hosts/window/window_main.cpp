// The window program, started by roomwalk in its place with the same
// arguments once it has seen that a window is asked for.
#include <string>
#include <vector>

#include "hosts/window/sdl_platform.h"

int main(int argc, char** argv) { return RunWindowed(std::vector<std::string>(argv + 1, argv + argc)); }
