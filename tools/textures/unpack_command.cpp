// unpack DATADIR OUTDIR: every page of MYWALLS.DAT as page-NN.png, and the
// palette as palette.png, for editing in a paint program.
#include <unistd.h>

#include <cstdio>

#include "commands.h"
#include "picture.h"
#include "platform/palette_levels.h"
#include "platform/png/png_image.h"
#include "png_pictures.h"
#include "staged_files.h"
#include "tool_files.h"

namespace {

constexpr size_t PageBytes = PictureTexels;
// 256 colours of three channels, one byte each.
constexpr size_t PaletteBytes = 768;
constexpr int SwatchSide = 8;  // palette.png shows colour i as a square, 16 to a row

// Writes one RGB pixel: colour 5 at pixel 2 takes palette bytes 15 to 17 into rgb bytes 6 to 8.
// Colour 255 reads byte 767, so the palette must hold PaletteBytes, which UnpackCommand checks
// first.
void PutColour(std::vector<uint8_t>& rgb, size_t pixel, const std::string& palette, uint8_t colour) {
  for (int channel = 0; channel < 3; ++channel)
    rgb[3 * pixel + static_cast<size_t>(channel)] =
        Intensity8(static_cast<uint8_t>(palette[3 * static_cast<size_t>(colour) + static_cast<size_t>(channel)]));
}

// Builds the page in PNG row order, u across and v down, while TexelIndex finds each texel's place
// in the stored page. The page must lie wholly inside walls.
std::vector<uint8_t> PageImage(const std::string& walls, size_t page, const std::string& palette) {
  std::vector<uint8_t> rgb(3 * PageBytes);
  for (int u = 0; u < PictureSide; ++u)
    for (int v = 0; v < PictureSide; ++v)
      PutColour(rgb, static_cast<size_t>(v * PictureSide + u), palette,
                static_cast<uint8_t>(walls[page * PageBytes + static_cast<size_t>(TexelIndex(u, v))]));
  return rgb;
}

// Integer division maps a pixel to its square: x = 20, y = 9 is column 2 of row 1, colour 18. The
// image is 128 pixels a side.
std::vector<uint8_t> PaletteSwatches(const std::string& palette) {
  constexpr int side = 16 * SwatchSide;
  std::vector<uint8_t> rgb(3 * side * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      PutColour(rgb, static_cast<size_t>(y * side + x), palette,
                static_cast<uint8_t>((y / SwatchSide) * 16 + x / SwatchSide));
  return rgb;
}

// page-01.png ...; three digits throughout once there are more than 99, so
// that the names sort in page order.
std::string PageName(size_t page, size_t pages) {
  char name[32];
  // Pages count from 0 here but from 1 in names: page 0 is page-01.png out of 99 pages and
  // page-001.png out of 100.
  std::snprintf(name, sizeof name, pages > 99 ? "page-%03zu.png" : "page-%02zu.png", page + 1);
  return name;
}

bool StagePng(StagedFiles& files, const std::string& name, int side, const std::vector<uint8_t>& rgb,
              std::string& problem) {
  std::vector<uint8_t> png;
  if (!EncodeRgbPng(side, side, rgb, png, problem)) {
    problem = name + ": " + problem;
    return false;
  }
  return files.Stage(name, png, problem);
}

// Every page and the palette, staged and then renamed into place together.
bool WritePictures(const std::string& outDir, const std::string& walls, const std::string& palette,
                   std::string& problem) {
  // Commit runs only once all the pictures are staged, so an encoding or staging failure returns
  // before any rename.
  StagedFiles files(outDir);
  // Division drops a trailing partial page: 10000 bytes give 2 pages and the last 1808 bytes are
  // ignored.
  const size_t pages = walls.size() / PageBytes;
  for (size_t page = 0; page < pages; ++page)
    if (!StagePng(files, PageName(page, pages), PictureSide, PageImage(walls, page, palette), problem)) return false;
  return StagePng(files, "palette.png", 16 * SwatchSide, PaletteSwatches(palette), problem) && files.Commit(problem);
}

}  // namespace

int UnpackCommand(const std::string& dataDir, const std::string& outDir) {
  std::string walls, palette, problem;
  if (!ReadWholeFile(dataDir + "/MYWALLS.DAT", walls, problem)) return BadInput(problem);
  if (!ReadWholeFile(dataDir + "/GAMEPAL.DAT", palette, problem)) return BadInput(problem);
  const size_t pages = walls.size() / PageBytes;
  if (pages == 0) return BadInput(dataDir + "/MYWALLS.DAT: holds no whole page of 4096 bytes");
  if (palette.size() < PaletteBytes)
    return BadInput(dataDir + "/GAMEPAL.DAT: is shorter than the 768 bytes of a palette");

  bool created = false;
  if (!PrepareOutputDir(outDir, created, problem)) return BadInput(problem);
  if (!WritePictures(outDir, walls, palette, problem)) {
    if (created) rmdir(outDir.c_str());
    return BadInput(problem);
  }
  std::printf("wrote %zu pages and palette.png to %s\n", pages, outDir.c_str());
  return 0;
}
