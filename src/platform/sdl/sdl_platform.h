// The SDL2 window: the frame buffer scaled up, keys and mouse as a PC's.
#pragma once
#include <string>
#include <vector>

// Runs the whole program in a window; returns only on a usage or start-up error.
int RunWindowed(const std::vector<std::string>& args);
