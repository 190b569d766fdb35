#include "texture_pictures.h"

#include <cstdio>
#include <map>

namespace {

uint8_t Grey(const Rgba& p) { return p.G; }  // grey pictures are painted with r = g = b

// 16 bits a sample in the usual sRGB encoding, as paint programs write them.
bool WriteSixteenBitPng(const std::string& path, const TestPicture& picture, bool alpha, bool colour) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const int type = (colour ? PNG_COLOR_MASK_COLOR : 0) | (alpha ? PNG_COLOR_MASK_ALPHA : 0);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 16, type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row;
  auto put = [&](uint8_t v) { row.insert(row.end(), {v, v}); };  // v * 257, big-endian
  for (int y = 0; y < picture.Height; ++y) {
    row.clear();
    for (int x = 0; x < picture.Width; ++x) {
      const Rgba& p = picture.Pixels[static_cast<size_t>(y * picture.Width + x)];
      if (colour) {
        put(p.R);
        put(p.G);
        put(p.B);
      } else {
        put(Grey(p));
      }
      if (alpha) put(p.A);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

bool WriteTestPng(const std::string& path, const TestPicture& picture, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width);
  image.height = static_cast<png_uint_32>(picture.Height);
  image.format = format;
  const bool alpha = format & PNG_FORMAT_FLAG_ALPHA, colour = format & PNG_FORMAT_FLAG_COLOR;
  if (format & PNG_FORMAT_FLAG_COLORMAP) {
    std::vector<uint8_t> indices, colourmap;
    std::map<uint32_t, uint8_t> index;
    for (const Rgba& p : picture.Pixels) {
      const uint32_t key = (uint32_t{p.R} << 24) | (uint32_t{p.G} << 16) | (uint32_t{p.B} << 8) | p.A;
      auto [at, added] = index.try_emplace(key, static_cast<uint8_t>(index.size()));
      if (added) colourmap.insert(colourmap.end(), {p.R, p.G, p.B, p.A});
      indices.push_back(at->second);
    }
    image.colormap_entries = static_cast<png_uint_32>(index.size());
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    return png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, colourmap.data()) != 0;
  }
  if (format & PNG_FORMAT_FLAG_LINEAR) return WriteSixteenBitPng(path, picture, alpha, colour);
  std::vector<uint8_t> samples;
  for (const Rgba& p : picture.Pixels) {
    if (colour)
      samples.insert(samples.end(), {p.R, p.G, p.B});
    else
      samples.push_back(Grey(p));
    if (alpha) samples.push_back(p.A);
  }
  return png_image_write_to_file(&image, path.c_str(), 0, samples.data(), 0, nullptr) != 0;
}

bool ReadTestPng(const std::string& path, TestPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the begin call, which fills in the file's own format; this asks libpng to convert to
  // four bytes a pixel, the layout of Rgba.
  image.format = PNG_FORMAT_RGBA;
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  picture.Pixels.assign(static_cast<size_t>(picture.Width * picture.Height), {});
  return png_image_finish_read(&image, nullptr, picture.Pixels.data(), 0, nullptr) != 0;
}

PackedColour TexelColour(const std::string& walls, const std::string& palette, int page, int u, int v) {
  // Texels are stored column by column, unlike a picture's rows: page 1, u 2, v 3 is byte 4096 +
  // 128 + 3 = 4227. The cast keeps colours above 127 from becoming negative where char is signed.
  const size_t c = static_cast<uint8_t>(walls[static_cast<size_t>(page * 4096 + u * 64 + v)]);
  return {static_cast<uint8_t>(palette[3 * c]), static_cast<uint8_t>(palette[3 * c + 1]),
          static_cast<uint8_t>(palette[3 * c + 2])};
}
