#include "platform/png/png_image.h"

#include <png.h>

#include "platform/files.h"
#include "platform/palette_levels.h"

#include <cstdio>
#include <vector>

bool PngAvailable() { return true; }

namespace {

// The io pointer is the vector that EncodePng gave to png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// A null in its place would select libpng's own flush, which takes the io pointer for a FILE.
void NoFlush(png_structp) {}

// The image, encoded in memory; false when libpng fails.
bool EncodePng(const uint8_t* pixels, int width, int height, const uint8_t* palette, std::vector<uint8_t>& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = {Intensity8(palette[3 * i]), Intensity8(palette[3 * i + 1]), Intensity8(palette[3 * i + 2])};
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteFramePng(const std::string& path, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                   std::string& problem) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(pixels, width, height, palette, bytes)) {
    problem = "the PNG encoder failed";
    return false;
  }
  return ReplaceFile(path, bytes.data(), bytes.size(), problem);
}

bool EncodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb, std::vector<uint8_t>& png,
                  std::string& problem) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call only measures. A row stride of 0 means rows packed without gaps, so rgb must
  // hold 3 * width * height bytes.
  if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
    png.resize(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
      png.resize(size);
      return true;
    }
  }
  problem = std::string("cannot be encoded as PNG (") + image.message + ")";
  png_image_free(&image);
  return false;
}
