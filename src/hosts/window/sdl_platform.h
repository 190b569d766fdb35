// The SDL2 window: the frame buffer scaled up, keys and mouse as a PC's.
#pragma once
#include <string>
#include <vector>

// Runs the whole program in a window and returns its exit code (2 for a usage
// error, 1 when no window can be opened).
int RunWindowed(const std::vector<std::string>& args);
