#include "hosts/window/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/png/png_image.h"
#include "platform/video.h"

namespace {
constexpr int MaxShots = 9999;
}

std::string NextScreenshotName(const std::string& dir) {
  for (int n = 1; n <= MaxShots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "roomwalk-%04d.png", n);
    std::error_code ignored;
    // A failed check also returns false, so the name counts as free and any trouble with the
    // folder is left for the write to meet.
    if (!std::filesystem::exists(std::filesystem::path(dir) / name, ignored)) return name;
  }
  return {};
}

void SaveScreenshot(const Frame& frame, const uint8_t* palette, const std::string& dir) {
  if (!PngAvailable()) {
    std::cerr << "roomwalk: no screenshot: " << PngUnavailableText << "\n";
    return;
  }
  const std::string name = NextScreenshotName(dir.empty() ? "." : dir);
  // Named whole, so that the player finds it whatever the working directory.
  std::error_code ignored;
  const std::filesystem::path place = dir.empty() ? std::filesystem::path(name) : std::filesystem::path(dir) / name;
  const std::filesystem::path whole = std::filesystem::absolute(place, ignored);
  const std::string path = name.empty() ? name : (whole.empty() ? place : whole).lexically_normal().string();
  std::string problem;
  if (name.empty()) {
    std::cerr << "roomwalk: no free screenshot name left\n";
  } else if (WriteFramePng(path, frame.Pixels, frame.Width, frame.Height, palette, problem)) {
    std::cerr << "roomwalk: saved " << path << "\n";
  } else {
    std::cerr << "roomwalk: cannot write " << path << ": " << problem << "\n";
  }
}
