// The stand-in of a build without libpng: no image is ever written.
#include "platform/png/png_image.h"

bool PngAvailable() { return false; }

bool WriteFramePng(const std::string&, const uint8_t*, int, int, const uint8_t*, std::string& problem) {
  problem = PngUnavailableText;
  return false;
}

bool EncodeRgbPng(int, int, const std::vector<uint8_t>&, std::vector<uint8_t>&, std::string& problem) {
  problem = PngUnavailableText;
  return false;
}
