// The data generator: the files it writes, their determinism, and whether the
// pictures in them tile and shade well.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sound/sound_bank.h"
#include "sound/sound_format.h"
#include "sound/wav_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

struct GeneratorRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the generator in cwd with the given arguments.
GeneratorRun RunGenerator(const std::string& cwd, const std::string& args) {
  const std::string logs = MakeTempDir();
  const std::string command = "cd " + Quoted(cwd) + " && " + Quoted(ROOMWALK_MAKEDATA) + " " + args + " > " +
                              Quoted(logs + "/out") + " 2> " + Quoted(logs + "/err");
  const int status = std::system(command.c_str());
  GeneratorRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadFile(logs + "/out");
  run.Err = ReadFile(logs + "/err");
  return run;
}

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct Rgb {
  int R, G, B;
};

// The generated files, made once for all tests of this file.
struct GeneratedData {
  std::string Walls;
  std::string PaletteBytes;

  Rgb Colour(int c) const {
    return {static_cast<uint8_t>(PaletteBytes[static_cast<size_t>(3 * c)]),
            static_cast<uint8_t>(PaletteBytes[static_cast<size_t>(3 * c + 1)]),
            static_cast<uint8_t>(PaletteBytes[static_cast<size_t>(3 * c + 2)])};
  }
  // Perceived brightness, 0..6300.
  int Luma(int c) const {
    const Rgb rgb = Colour(c);
    return 30 * rgb.R + 59 * rgb.G + 11 * rgb.B;
  }
  int Texel(int page, int u, int v) const {
    return static_cast<uint8_t>(Walls[static_cast<size_t>(page * 4096 + (u & 63) * 64 + (v & 63))]);
  }
  int Pages() const { return static_cast<int>(Walls.size() / 4096); }
};

const GeneratedData& Data() {
  static const GeneratedData data = [] {
    const std::string dir = MakeTempDir();
    const GeneratorRun run = RunGenerator(dir, "");
    if (run.ExitCode != 0) ADD_FAILURE() << "generator failed: " << run.Err;
    return GeneratedData{ReadFile(dir + "/MYWALLS.DAT"), ReadFile(dir + "/GAMEPAL.DAT")};
  }();
  return data;
}

constexpr int LevelPages = 4;  // the level uses texture numbers 1 to 4

TEST(MakeData, WritesEveryFileIntoTheWorkingDirectoryWithOneLineEach) {
  const std::string dir = MakeTempDir();
  const GeneratorRun run = RunGenerator(dir, "");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(CountLines(run.Out), 2 + SoundCount) << run.Out;
  EXPECT_NE(run.Out.find("MYWALLS.DAT"), std::string::npos);
  EXPECT_NE(run.Out.find("GAMEPAL.DAT"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir + "/MYWALLS.DAT"));
  EXPECT_TRUE(fs::exists(dir + "/GAMEPAL.DAT"));
  for (const char* name : SoundFileNames) {
    EXPECT_NE(run.Out.find(name), std::string::npos) << name;
    EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
  }
}

// The sounds are 16-bit mono at the engine's rate, loud enough to hear and
// never at full scale, and a loop's end meets its start.
TEST(MakeData, TheSoundsAreEngineClipsWithHeadroom) {
  const std::string dir = MakeTempDir();
  ASSERT_EQ(RunGenerator(dir, "--sounds").ExitCode, 0);
  EXPECT_FALSE(fs::exists(dir + "/MYWALLS.DAT")) << "--sounds writes the sounds alone";
  for (int i = 0; i < SoundCount; ++i) {
    const std::string bytes = ReadFile(dir + "/" + SoundFileNames[i]);
    WavSound wav;
    std::string problem;
    ASSERT_TRUE(ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav, problem))
        << SoundFileNames[i] << ": " << problem;
    EXPECT_EQ(wav.Rate, SampleRate);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.Bits, 16);
    int peak = 0;
    for (int16_t s : wav.Samples) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 32767 * 4 / 10) << SoundFileNames[i];
    EXPECT_LT(peak, 32767 * 9 / 10) << SoundFileNames[i];
    EXPECT_EQ(EngineClip(wav), wav.Samples) << "already an engine clip";
    const auto name = static_cast<SoundName>(i);
    if (name == SoundName::LiftHum || name == SoundName::DoorMotor) {
      EXPECT_EQ(wav.Samples.size(), static_cast<size_t>(SampleRate)) << "a whole second";
      EXPECT_LT(std::abs(wav.Samples.back() - wav.Samples.front()), 1200) << SoundFileNames[i] << " loops smoothly";
    }
  }
}

TEST(MakeData, FileSizesHoldWholePagesAndOnePalette) {
  const GeneratedData& d = Data();
  EXPECT_EQ(d.Walls.size() % 4096, 0u);
  EXPECT_GE(d.Pages(), LevelPages);
  EXPECT_EQ(d.PaletteBytes.size(), 768u);
}

TEST(MakeData, TwoRunsIntoADirectoryArgumentGiveTheSameBytes) {
  const std::string here = MakeTempDir(), first = MakeTempDir(), second = MakeTempDir();
  ASSERT_EQ(RunGenerator(here, Quoted(first)).ExitCode, 0);
  ASSERT_EQ(RunGenerator(here, Quoted(second)).ExitCode, 0);
  EXPECT_FALSE(fs::exists(here + "/MYWALLS.DAT"));  // the argument, not the working directory
  for (const char* name : {"/MYWALLS.DAT", "/GAMEPAL.DAT"}) {
    const std::string a = ReadFile(first + name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, ReadFile(second + name)) << name;
  }
  for (const char* name : SoundFileNames)
    EXPECT_EQ(ReadFile(first + "/" + name), ReadFile(second + "/" + name)) << name;
  EXPECT_EQ(ReadFile(first + "/MYWALLS.DAT"), Data().Walls);
  EXPECT_EQ(ReadFile(first + "/GAMEPAL.DAT"), Data().PaletteBytes);
}

TEST(MakeData, HelpPrintsUsageAndWritesNothing) {
  const std::string dir = MakeTempDir();
  const GeneratorRun run = RunGenerator(dir, "--help");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("Usage"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(MakeData, BadArgumentsAndUnwritableDirectoriesFail) {
  const std::string dir = MakeTempDir();
  for (const std::string& args : {std::string("--bogus"), std::string("a b"), Quoted(dir + "/no/such/dir")}) {
    const GeneratorRun run = RunGenerator(dir, args);
    EXPECT_NE(run.ExitCode, 0) << args;
    EXPECT_FALSE(run.Err.empty()) << args;
  }
  EXPECT_TRUE(fs::is_empty(dir));
  // A file that cannot be written is named with the system's reason.
  std::vector<std::string> unwritable{Quoted(dir + "/no/such/dir")};
#ifdef ROOMWALK_HAVE_PNG
  unwritable.push_back("--pictures " + Quoted(dir + "/none"));
#endif
  for (const std::string& args : unwritable) {
    const GeneratorRun run = RunGenerator(dir, args);
    EXPECT_NE(run.Err.find(": No such file or directory\n"), std::string::npos) << args << ": " << run.Err;
  }
}

TEST(MakeData, PaletteIntensitiesAreSixBit) {
  const GeneratedData& d = Data();
  for (size_t i = 0; i < d.PaletteBytes.size(); ++i)
    EXPECT_LE(static_cast<uint8_t>(d.PaletteBytes[i]), 63) << "byte " << i;
}

TEST(MakeData, ColourZeroIsBlackAndTextIsLightOnADarkBackground) {
  const GeneratedData& d = Data();
  const Rgb black = d.Colour(0);
  EXPECT_EQ(black.R + black.G + black.B, 0);
  EXPECT_LE(d.Luma(1), 6300 / 6) << "background too bright";
  EXPECT_GT(d.Luma(1), 0) << "background should not be plain black";
  EXPECT_GE(d.Luma(15), 6300 * 4 / 5) << "text too dim";
}

// The shade table maps colour c at level L to the palette colour nearest to
// c x L/254: every colour a texture uses needs close darker versions.
TEST(MakeData, EveryTextureColourHasCloseDarkerShades) {
  const GeneratedData& d = Data();
  std::set<int> used;
  for (int page = 0; page < d.Pages(); ++page)
    for (int u = 0; u < 64; ++u)
      for (int v = 0; v < 64; ++v) used.insert(d.Texel(page, u, v));
  for (int c : used) {
    const Rgb full = d.Colour(c);
    for (int level = 0; level <= 254; level += 2) {
      const double f = level / 254.0;
      const double tr = full.R * f, tg = full.G * f, tb = full.B * f;
      double best = 1e9;
      for (int k = 0; k < 256; ++k) {
        const Rgb p = d.Colour(k);
        const double dist = (tr - p.R) * (tr - p.R) + (tg - p.G) * (tg - p.G) + (tb - p.B) * (tb - p.B);
        best = std::min(best, dist);
      }
      EXPECT_LE(best, 16.0) << "colour " << c << " at level " << level;
    }
  }
}

TEST(MakeData, PagesArePicturesAndDifferFromEachOther) {
  const GeneratedData& d = Data();
  for (int page = 0; page < d.Pages(); ++page) {
    std::set<int> colours;
    for (int i = 0; i < 4096; ++i) colours.insert(d.Texel(page, i / 64, i % 64));
    EXPECT_GE(colours.size(), 5u) << "page " << page + 1;
    for (int other = 0; other < page; ++other)
      EXPECT_NE(d.Walls.substr(static_cast<size_t>(page) * 4096, 4096),
                d.Walls.substr(static_cast<size_t>(other) * 4096, 4096))
          << "pages " << other + 1 << " and " << page + 1;
  }
}

// The mean brightness step between texture column a and column a + 1
// (rows when across is false), wrapping at 64.
double Step(const GeneratedData& d, int page, int a, bool across) {
  int sum = 0;
  for (int t = 0; t < 64; ++t) {
    const int here = across ? d.Texel(page, a, t) : d.Texel(page, t, a);
    const int next = across ? d.Texel(page, a + 1, t) : d.Texel(page, t, a + 1);
    sum += std::abs(d.Luma(here) - d.Luma(next));
  }
  return sum / 64.0;
}

// Repeated every 64 units, the last column runs into the first one: that step
// may be a groove or a joint like others in the picture, but never the
// strongest edge of it, which is what a cut through a gradient or through
// noise that does not wrap would give.
TEST(MakeData, PagesRepeatWithoutAVisibleSeam) {
  const GeneratedData& d = Data();
  for (int page = 0; page < d.Pages(); ++page) {
    for (bool across : {true, false}) {
      double strongest = 0;
      for (int a = 0; a < 63; ++a) strongest = std::max(strongest, Step(d, page, a, across));
      const double seam = Step(d, page, 63, across);
      EXPECT_LE(seam, 1.1 * strongest + 40.0)
          << "page " << page + 1 << (across ? " columns" : " rows") << ": seam " << seam << ", strongest " << strongest;
    }
  }
}

// Page bytes run column by column, and v runs down a wall: the mortar between
// brick courses must come out as rows along the wall, not as columns.
TEST(MakeData, BrickCoursesRunAlongTheWall) {
  const GeneratedData& d = Data();
  constexpr int BrickPage = 2;
  // Mortar is grey, bricks are not.
  auto grey = [&](int c) {
    const Rgb rgb = d.Colour(c);
    const int high = std::max({rgb.R, rgb.G, rgb.B}), low = std::min({rgb.R, rgb.G, rgb.B});
    return (high - low) * 4 <= high;
  };
  auto isMortar = [&](bool row, int a) {
    for (int t = 0; t < 64; ++t)
      if (!grey(row ? d.Texel(BrickPage, t, a) : d.Texel(BrickPage, a, t))) return false;
    return true;
  };
  int mortarRows = 0, mortarColumns = 0;
  for (int a = 0; a < 64; ++a) {
    mortarRows += isMortar(true, a);
    mortarColumns += isMortar(false, a);
  }
  EXPECT_EQ(mortarRows, 8);
  EXPECT_EQ(mortarColumns, 0);
}

}  // namespace

namespace {

// The keep set: the classic pages and palette, then four things whose
// colour 0 stands clear round a body in the page's middle, and a sky.
TEST(MakeData, TheKeepSetIsTheClassicPagesThenThingsAndASky) {
  const std::string dir = MakeTempDir();
  ASSERT_EQ(RunGenerator(dir, "--keep").ExitCode, 0);
  const GeneratedData keep{ReadFile(dir + "/MYWALLS.DAT"), ReadFile(dir + "/GAMEPAL.DAT")};
  const GeneratedData& classic = Data();
  ASSERT_EQ(keep.Pages(), classic.Pages() + 5);
  EXPECT_EQ(keep.Walls.substr(0, classic.Walls.size()), classic.Walls);
  EXPECT_EQ(keep.PaletteBytes, classic.PaletteBytes);
  for (int page = classic.Pages(); page < classic.Pages() + 4; ++page) {
    SCOPED_TRACE(page + 1);
    EXPECT_EQ(keep.Texel(page, 0, 0), 0) << "clear at its corners";
    EXPECT_EQ(keep.Texel(page, 63, 0), 0);
    EXPECT_NE(keep.Texel(page, 32, 60), 0) << "standing on its feet";
    EXPECT_NE(keep.Texel(page, 32, 30), 0) << "solid down its middle";
    int clear = 0;
    for (int u = 0; u < 64; ++u)
      for (int v = 0; v < 64; ++v) clear += keep.Texel(page, u, v) == 0;
    EXPECT_GT(clear, 64 * 64 / 4);
    EXPECT_LT(clear, 64 * 64 * 7 / 8);
  }
  const int sky = classic.Pages() + 4;
  for (int u = 0; u < 64; ++u)
    for (int v = 0; v < 64; ++v) ASSERT_NE(keep.Texel(sky, u, v), 0) << "a sky has no hole";
  EXPECT_EQ(RunGenerator(dir, "--keep --pictures x").ExitCode, 2);
}

}  // namespace
