// Writes a 320x200 frame of palette indices as a PNG in the palette's colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Whether this build can write PNG images at all (it is built without libpng
// when configured with ROOMWALK_PNG=OFF).
bool PngAvailable();
constexpr const char* PngUnavailableText = "this roomwalk was built without PNG support (ROOMWALK_PNG=OFF)";

// palette: 768 bytes of 6-bit red, green, blue. The file is replaced whole
// or not at all. Returns false, with the reason, when it could not be
// written, or when PNG support is not built in.
bool WriteFramePng(const std::string& path, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                   std::string& problem);

// Encodes width x height pixels of 8-bit red, green, blue, row by row, as an
// RGB PNG file image. On failure returns false with the reason in problem.
bool EncodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb, std::vector<uint8_t>& png,
                  std::string& problem);
