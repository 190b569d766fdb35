#include "courtyard.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace {

int Clamp(int v) { return std::clamp(v, 0, 255); }

// False with libpng's reason (the system's, for a file that cannot be made).
bool WritePng(const std::string& path, const CourtyardPicture& picture, std::string& problem) {
  std::vector<png_byte> rgb;
  for (const Rgb8& c : picture.Pixels)
    rgb.insert(rgb.end(), {static_cast<png_byte>(Clamp(c.R)), static_cast<png_byte>(Clamp(c.G)),
                           static_cast<png_byte>(Clamp(c.B))});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 64;
  image.height = 64;
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0) return true;
  problem = image.message;
  return false;
}

}  // namespace

Rgb8 Blend(const Rgb8& a, const Rgb8& b, int t) {
  t = std::clamp(t, 0, 256);
  return {a.R + (b.R - a.R) * t / 256, a.G + (b.G - a.G) * t / 256, a.B + (b.B - a.B) * t / 256};
}

Rgb8 Scale(const Rgb8& c, int k) { return {Clamp(c.R * k / 256), Clamp(c.G * k / 256), Clamp(c.B * k / 256)}; }

std::vector<CourtyardPicture> MakeCourtyardPictures() {
  return {MakeFlagstones(), MakeGlazedTiles(), MakeSandstoneBlocks(), MakeCobblestones(), MakeIvy(), MakeNightSky()};
}

bool WriteCourtyardPictures(const std::string& dir) {
  for (const CourtyardPicture& picture : MakeCourtyardPictures()) {
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + picture.Name;
    std::string problem;
    if (!WritePng(path, picture, problem)) {
      std::fprintf(stderr, "roomwalk-makedata: cannot write %s: %s\n", path.c_str(), problem.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return true;
}
