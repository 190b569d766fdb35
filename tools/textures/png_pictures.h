// Reading pictures from PNG files of any colour type, and writing them back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

// Reads a 64x64 PNG, its transparent parts shown against black. On failure
// returns false and says what is wrong with the file in problem.
bool ReadPicture(const std::string& path, Picture& picture, std::string& problem);

// Encodes width x height pixels of 8-bit red, green, blue, row by row, as an
// RGB PNG file image. On failure returns false with the reason in problem.
bool EncodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb, std::vector<uint8_t>& png,
                  std::string& problem);
