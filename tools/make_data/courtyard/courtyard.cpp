#include "courtyard.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "courtyard_pages.h"
#include "platform/files.h"
#include "platform/png/png_image.h"

namespace {

int Clamp(int v) { return std::clamp(v, 0, 255); }

// False with libpng's reason (the system's, for a file that cannot be made).
// The picture as the bytes of an RGB PNG file; false with libpng's reason.
bool EncodePng(const CourtyardPicture& picture, std::vector<uint8_t>& png, std::string& problem) {
  std::vector<uint8_t> rgb;
  for (const Rgb8& c : picture.Pixels)
    rgb.insert(rgb.end(),
               {static_cast<uint8_t>(Clamp(c.R)), static_cast<uint8_t>(Clamp(c.G)), static_cast<uint8_t>(Clamp(c.B))});
  return EncodeRgbPng(64, 64, rgb, png, problem);
}

}  // namespace

std::vector<CourtyardPicture> MakeCourtyardPictures() {
  return {MakeFlagstones(), MakeGlazedTiles(), MakeSandstoneBlocks(), MakeCobblestones(), MakeIvy(), MakeNightSky()};
}

bool WriteCourtyardPictures(const std::string& dir) {
  for (const CourtyardPicture& picture : MakeCourtyardPictures()) {
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + picture.Name;
    std::vector<uint8_t> png;
    std::string problem;
    // The || stops after a failed encoding, so the old file is left alone and problem holds the
    // reason from the step that failed.
    if (!EncodePng(picture, png, problem) || !ReplaceFile(path, png.data(), png.size(), problem)) {
      std::fprintf(stderr, "roomwalk-makedata: cannot write %s: %s\n", path.c_str(), problem.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return true;
}
