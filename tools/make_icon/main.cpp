// make_icon: writes the program's icon as an SVG and as PNGs of the given
// sizes, both from the same polygons. A build tool; it is not installed.
//   make_icon OUTDIR SIZE...   ->  OUTDIR/roomwalk.svg, OUTDIR/roomwalk-SIZE.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "icon_shapes.h"

namespace {

// Even-odd rule: a point is inside when a ray from it crosses the outline an
// odd number of times.
bool Inside(const std::vector<Point>& corners, double x, double y) {
  bool inside = false;
  // Each edge runs from corner j to corner i, and j starts at the last corner so the outline
  // closes itself.
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point& a = corners[i];
    const Point& b = corners[j];
    // The first test skips level edges, so the division cannot be by zero, and counts a corner
    // shared by two edges once. For the portal and the point (120, 150), the right edge crosses at
    // 142 and flips the result, the left at 114 does not, so the point is inside.
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

// RGBA pixels, each the mean of a grid of samples, so edges are smooth.
std::vector<uint8_t> Rasterise(const std::vector<Shape>& shapes, int size) {
  constexpr int Grid = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const double scale = IconCanvas / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < Grid; ++sy) {
        for (int sx = 0; sx < Grid; ++sx) {
          // Samples sit at the centres of the grid's cells. At size 64 the scale is 4, so pixel
          // 10's first sample is at (10 + 0.125) * 4 = 40.5 on the canvas.
          const double x = (px + (sx + 0.5) / Grid) * scale, y = (py + (sy + 0.5) / Grid) * scale;
          const Shape* top = nullptr;
          // The search runs on after a hit because the last shape that holds the sample is the one
          // on top.
          for (const Shape& shape : shapes)
            if (Inside(shape.Corners, x, y)) top = &shape;
          if (top == nullptr) continue;
          sum[0] += top->Rgb >> 16 & 0xff;
          sum[1] += top->Rgb >> 8 & 0xff;
          sum[2] += top->Rgb & 0xff;
          sum[3] += 1;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      // Colour is averaged over the covered samples alone and coverage goes into alpha, so edge
      // pixels do not darken. With 8 of 16 samples covered, alpha is 8 * 255 / 16 = 127. A pixel
      // with no coverage stays transparent black, without a division by zero.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[3] ? sum[c] / sum[3] : 0);
      out[3] = static_cast<uint8_t>(sum[3] * 255 / (Grid * Grid));
    }
  }
  return rgba;
}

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
    // Text that is not a number gives 0 and is refused by the range check. The SVG and the PNGs of
    // earlier sizes are already written by then.
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_icon: bad size %s\n", argv[i]);
      return 2;
    }
    const std::string path = dir + "/roomwalk-" + std::to_string(size) + ".png";
    if (!WritePng(path, Rasterise(shapes, size), size)) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
