// roomwalk-makedata: writes the texture pages (MYWALLS.DAT), the palette
// (GAMEPAL.DAT) and the sounds (WAV files) that roomwalk reads from its
// working directory.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/options/version_text.h"
#include "palette.h"
#include "platform/files.h"
#include "hosts/output/standard_output.h"
#include "sound/sound_format.h"
#include "sound/wav_file.h"
#include "sounds.h"
#include "textures.h"
#ifdef ROOMWALK_HAVE_PNG
#include "courtyard/courtyard.h"
#endif

namespace {

void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: roomwalk-makedata [DIR]\n"
      "       roomwalk-makedata --keep [DIR]\n"
      "       roomwalk-makedata --sounds [DIR]\n"
      "       roomwalk-makedata --pictures DIR\n"
      "Writes MYWALLS.DAT (the texture pages), GAMEPAL.DAT (the palette) and\n"
      "the sounds (footstep-1.wav and the others, 16-bit mono WAV files at\n"
      "44,100 Hz) into DIR, or into the working directory when DIR is not given.\n"
      "With --keep, the pages are the keep set's: the classic five, then a\n"
      "lamp, a barrel, a pillar and a plant to stand in rooms, and a sky.\n"
      "With --sounds, writes only the sounds (to give an older set its sounds).\n"
      "With --pictures, writes the courtyard set's pictures as PNG files into\n"
      "DIR instead, for roomwalk-textures to pack.\n"
      "The files are the same bytes on every run.\n"
      "\n"
      "Options:\n"
      "  --keep        the keep set's pages\n"
      "  --sounds      write only the sounds\n"
      "  --pictures    write the courtyard set's pictures instead\n"
      "  -h, --help    show this text and exit\n"
      "  --version     show the version and exit\n"
      "  --            what follows is DIR, even when it starts with -\n",
      to);
}

// Replaced whole, so that a roomwalk starting meanwhile reads the old file or
// the new one, never a part.
bool WriteFile(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
  // An empty dir must not be joined with a slash, or the file would land in the root directory.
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

bool WriteSounds(const std::string& dir) {
  for (int i = 0; i < SoundCount; ++i) {
    const std::vector<int16_t> clip = MakeSound(static_cast<SoundName>(i));
    if (!WriteFile(dir, SoundFileNames[i], WavBytes(clip.data(), clip.size(), SampleRate, 1))) return false;
  }
  return true;
}

std::vector<uint8_t> PaletteImage() {
  const auto palette = MakePalette();
  return std::vector<uint8_t>(palette.begin(), palette.end());
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  std::string dir;
  bool pictures = false, keep = false, soundsOnly = false, help = false, version = false;
  CLI::App app;
  app.set_help_flag();  // the usage above, written by hand
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_flag("--pictures", pictures);
  app.add_flag("--keep", keep);
  app.add_flag("--sounds", soundsOnly);
  app.add_option("DIR", dir);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "roomwalk-makedata: %s (see roomwalk-makedata --help)\n", UsageErrorText(e.what()).c_str());
    return 2;
  }
  if (help) {
    PrintUsage(stdout);
    return 0;
  }
  if (version) {
    std::fputs(VersionText("roomwalk-makedata").c_str(), stdout);
    return 0;
  }
  if (pictures && keep) {
    std::fprintf(stderr, "roomwalk-makedata: --pictures and --keep cannot be given together (see roomwalk-makedata --help)\n");
    return 2;
  }
  if ((pictures && soundsOnly) || (keep && soundsOnly)) {
    std::fprintf(stderr, "roomwalk-makedata: --sounds is given alone, without --pictures or --keep (see roomwalk-makedata --help)\n");
    return 2;
  }
  if (pictures) {
    if (dir.empty()) {
      std::fprintf(stderr, "roomwalk-makedata: --pictures needs a directory (see roomwalk-makedata --help)\n");
      return 2;
    }
#ifdef ROOMWALK_HAVE_PNG
    return WriteCourtyardPictures(dir) ? 0 : 1;
#else
    std::fprintf(stderr, "roomwalk-makedata: this build writes no PNG pictures (it was configured without libpng)\n");
    return 1;
#endif
  }
  if (soundsOnly) return WriteSounds(dir) ? 0 : 1;
  if (!WriteFile(dir, "MYWALLS.DAT", WallsImage(keep))) return 1;
  if (!WriteFile(dir, "GAMEPAL.DAT", PaletteImage())) return 1;
  return WriteSounds(dir) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardOutput();
  // Run finishes before FinishStandardOutput is entered, so that call comes after all printing,
  // and its result, not Run's own, becomes the exit status.
  return FinishStandardOutput("roomwalk-makedata", Run(argc, argv));
}
