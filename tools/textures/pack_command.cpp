// pack OUTDIR PICTURE.png...: the pictures as MYWALLS.DAT and GAMEPAL.DAT.
#include <unistd.h>

#include <cstdio>

#include "commands.h"
#include "palette_choice.h"
#include "png_pictures.h"
#include "staged_files.h"
#include "tool_files.h"

namespace {

// Texture numbers are bytes, and 0 names no texture.
constexpr size_t MostPictures = 255;

std::vector<uint8_t> WallsImage(const PackedTextures& packed) {
  std::vector<uint8_t> image;
  for (const TexturePage& page : packed.Pages) image.insert(image.end(), page.begin(), page.end());
  return image;
}

std::vector<uint8_t> PaletteImage(const PackedTextures& packed) {
  std::vector<uint8_t> image;
  for (const Rgb6& c : packed.Palette) image.insert(image.end(), {c.R, c.G, c.B});
  return image;
}

// Both files are written before either is switched. The old shade table
// goes first and the palette is switched before the pages, so that a run
// stopped anywhere leaves no shade table of another palette and never the
// new pages with the old palette; roomwalk builds the shade table again.
bool WriteData(const std::string& outDir, const PackedTextures& packed, std::string& problem) {
  StagedFiles files(outDir);
  return files.Stage("GAMEPAL.DAT", PaletteImage(packed), problem) &&
         files.Stage("MYWALLS.DAT", WallsImage(packed), problem) && files.Commit(problem, {"SHADES.DAT"});
}

}  // namespace

int PackCommand(const std::string& outDir, const std::vector<std::string>& paths) {
  if (paths.size() > MostPictures)
    return BadInput(paths[MostPictures] + ": picture 256 is one too many; MYWALLS.DAT holds at most 255 pages");
  std::vector<Picture> pictures(paths.size());
  std::string problem;
  for (size_t i = 0; i < paths.size(); ++i)
    if (!ReadPicture(paths[i], pictures[i], problem)) return BadInput(paths[i] + ": " + problem);

  PackedTextures packed;
  if (!PackPictures(pictures, packed, problem)) return BadInput(problem);
  bool created = false;
  if (!PrepareOutputDir(outDir, created, problem)) return BadInput(problem);
  if (!WriteData(outDir, packed, problem)) {
    if (created) rmdir(outDir.c_str());
    return BadInput(problem);
  }
  std::printf("wrote %s/MYWALLS.DAT (%zu pages) and %s/GAMEPAL.DAT (%zu colours in the pictures, %s)\n", outDir.c_str(),
              packed.Pages.size(), outDir.c_str(), packed.PictureColours,
              packed.Exact ? "every one kept" : "reduced to 256");
  return 0;
}
