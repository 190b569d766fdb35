// make_icon: writes the program's icon as an SVG and as PNGs of the given
// sizes, both from the same polygons. A build tool; it is not installed.
//   make_icon OUTDIR SIZE...   ->  OUTDIR/roomwalk.svg, OUTDIR/roomwalk-SIZE.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/icon/icon_shapes.h"

namespace {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  // The first 0 keeps the samples as the 8-bit values they are; the second, a row stride of 0,
  // tells libpng that the rows are packed without gaps.
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool WriteSvg(const std::string& path, const std::vector<Shape>& shapes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n"
      << "  <title>roomwalk</title>\n";
  for (const Shape& shape : shapes) {
    // Room for #, six hex digits and the terminator, which is enough while Rgb stays within
    // 0xffffff.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(shape.Rgb));
    out << "  <polygon fill=\"" << colour << "\" points=\"";
    for (size_t i = 0; i < shape.Corners.size(); ++i) {
      char point[48];
      std::snprintf(point, sizeof point, "%s%.2f,%.2f", i ? " " : "", shape.Corners[i].X,
                    shape.Corners[i].Y);
      out << point;
    }
    out << "\"/>\n";
  }
  out << "</svg>\n";
  // Closing flushes the last buffered bytes, so the stream is tested only afterwards. A failed
  // open or an earlier failed write also leaves it false.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: make_icon OUTDIR [SIZE...]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<Shape> shapes = IconShapes();
  if (!WriteSvg(dir + "/roomwalk.svg", shapes)) {
    std::fprintf(stderr, "make_icon: cannot write %s/roomwalk.svg\n", dir.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_icon: bad size %s\n", argv[i]);
      return 2;
    }
    const std::string path = dir + "/roomwalk-" + std::to_string(size) + ".png";
    if (!WritePng(path, IconPixels(shapes, size), size)) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
