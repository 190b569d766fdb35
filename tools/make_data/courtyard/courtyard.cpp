#include "courtyard.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

#include "platform/files.h"

namespace {

int Clamp(int v) { return std::clamp(v, 0, 255); }

// False with libpng's reason (the system's, for a file that cannot be made).
// The picture as the bytes of an RGB PNG file; false with libpng's reason.
bool EncodePng(const CourtyardPicture& picture, std::vector<uint8_t>& png, std::string& problem) {
  std::vector<png_byte> rgb;
  for (const Rgb8& c : picture.Pixels)
    rgb.insert(rgb.end(), {static_cast<png_byte>(Clamp(c.R)), static_cast<png_byte>(Clamp(c.G)),
                           static_cast<png_byte>(Clamp(c.B))});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 64;
  image.height = 64;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
    png.resize(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
      png.resize(size);
      return true;
    }
  }
  problem = image.message;
  png_image_free(&image);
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
    std::vector<uint8_t> png;
    std::string problem;
    if (!EncodePng(picture, png, problem) || !ReplaceFile(path, png.data(), png.size(), problem)) {
      std::fprintf(stderr, "roomwalk-makedata: cannot write %s: %s\n", path.c_str(), problem.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return true;
}
