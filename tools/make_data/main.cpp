// roomwalk-makedata: writes the texture pages (MYWALLS.DAT) and the palette
// (GAMEPAL.DAT) that roomwalk reads from its working directory.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "palette.h"
#include "platform/files.h"
#include "hosts/output/standard_output.h"
#include "textures.h"
#ifdef ROOMWALK_HAVE_PNG
#include "courtyard/courtyard.h"
#endif

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: roomwalk-makedata [DIR]\n"
      "       roomwalk-makedata --keep [DIR]\n"
      "       roomwalk-makedata --pictures DIR\n"
      "Writes MYWALLS.DAT (the texture pages) and GAMEPAL.DAT (the palette)\n"
      "into DIR, or into the working directory when DIR is not given.\n"
      "With --keep, the pages are the keep set's: the classic five, then a\n"
      "lamp, a barrel, a pillar and a plant to stand in rooms, and a sky.\n"
      "With --pictures, writes the courtyard set's pictures as PNG files into\n"
      "DIR instead, for roomwalk-textures to pack.\n"
      "The files are the same bytes on every run.\n",
      to);
}

// Replaced whole, so that a roomwalk starting meanwhile reads the old file or
// the new one, never a part.
bool WriteFile(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = dir.empty() ? std::string(name) : dir + "/" + name;
  std::string problem;
  if (!ReplaceFile(path, bytes.data(), bytes.size(), problem)) {
    std::fprintf(stderr, "roomwalk-makedata: cannot write %s: %s\n", path.c_str(), problem.c_str());
    return false;
  }
  std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
  return true;
}

std::vector<uint8_t> WallsImage(bool keep) {
  std::vector<uint8_t> image;
  for (const TexturePage& page : keep ? MakeKeepPages() : MakeTexturePages()) image.insert(image.end(), page.Texel.begin(), page.Texel.end());
  return image;
}

std::vector<uint8_t> PaletteImage() {
  const auto palette = MakePalette();
  return std::vector<uint8_t>(palette.begin(), palette.end());
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  std::string dir;
  bool pictures = false;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--keep") == 0 && !keep && !pictures) {
      keep = true;
      continue;
    }
    if (std::strcmp(argv[i], "--pictures") == 0 && !pictures && !keep) {
      pictures = true;
      continue;
    }
    if (argv[i][0] == '-' || !dir.empty()) {
      std::fprintf(stderr, "roomwalk-makedata: unexpected argument %s\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    }
    dir = argv[i];
  }
  if (pictures) {
    if (dir.empty()) {
      std::fprintf(stderr, "roomwalk-makedata: --pictures needs a directory\n");
      PrintUsage(stderr);
      return 2;
    }
#ifdef ROOMWALK_HAVE_PNG
    return WriteCourtyardPictures(dir) ? 0 : 1;
#else
    std::fprintf(stderr, "roomwalk-makedata: this build writes no PNG pictures (it was configured without libpng)\n");
    return 1;
#endif
  }
  if (!WriteFile(dir, "MYWALLS.DAT", WallsImage(keep))) return 1;
  if (!WriteFile(dir, "GAMEPAL.DAT", PaletteImage())) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardOutput();
  return FinishStandardOutput("roomwalk-makedata", Run(argc, argv));
}
