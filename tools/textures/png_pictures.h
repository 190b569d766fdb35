// Reading pictures from PNG files of any colour type, and writing them back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

// Reads a 64x64 PNG, its transparent parts shown against black. On failure
// returns false and says what is wrong with the file in problem.
bool ReadPicture(const std::string& path, Picture& picture, std::string& problem);
