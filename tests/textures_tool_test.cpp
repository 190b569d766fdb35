// roomwalk-textures: pictures packed into data files that the program draws,
// unpacked again, and refused when they are bad.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "test_support.h"
#include "texture_pictures.h"

namespace fs = std::filesystem;

namespace {

RunResult RunTextures(const std::vector<std::string>& args, const std::string& dir) {
  return RunProgram(ROOMWALK_TEXTURES, args, dir);
}

std::string Walls(const std::string& dir) { return ReadFile(dir + "/MYWALLS.DAT"); }
std::string Colours(const std::string& dir) { return ReadFile(dir + "/GAMEPAL.DAT"); }

PackedColour Entry(const std::string& palette, int i) {
  return {static_cast<uint8_t>(palette[static_cast<size_t>(3 * i)]),
          static_cast<uint8_t>(palette[static_cast<size_t>(3 * i + 1)]),
          static_cast<uint8_t>(palette[static_cast<size_t>(3 * i + 2)])};
}

// An 8-bit colour as the tool stores it, 6 bits a channel.
PackedColour Six(uint8_t r, uint8_t g, uint8_t b) {
  auto six = [](uint8_t v) { return static_cast<uint8_t>((v * 63 + 127) / 255); };
  return {six(r), six(g), six(b)};
}

int Distance(const PackedColour& a, const PackedColour& b) {
  return (a.R - b.R) * (a.R - b.R) + (a.G - b.G) * (a.G - b.G) + (a.B - b.B) * (a.B - b.B);
}

// Four pictures of few colours: a checkerboard, stripes, a ring, a diagonal.
std::vector<TestPicture> FourPictures() {
  return {
      Paint([](int x, int y) {
        return ((x / 8 + y / 8) % 2) ? Rgba{220, 40, 40, 255} : Rgba{250, 230, 200, 255};
      }),
      Paint([](int x, int) {
        return Rgba{static_cast<uint8_t>(40 + (x / 16) * 60), 160, 80, 255};
      }),
      Paint([](int x, int y) {
        const int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
        return d < 400 && d > 150 ? Rgba{255, 200, 0, 255} : Rgba{30, 60, 160, 255};
      }),
      Paint([](int x, int y) {
        return (x + y) % 16 < 4 ? Rgba{240, 240, 240, 255} : Rgba{90, 70, 50, 255};
      }),
  };
}

std::vector<std::string> WritePictures(const std::string& dir, const std::vector<TestPicture>& pictures) {
  std::vector<std::string> paths;
  for (size_t i = 0; i < pictures.size(); ++i) {
    paths.push_back(dir + "/picture-" + std::to_string(i + 1) + ".png");
    EXPECT_TRUE(WriteTestPng(paths.back(), pictures[i], PNG_FORMAT_RGB));
  }
  return paths;
}

std::vector<std::string> Pack(const std::string& out, const std::vector<std::string>& pictures) {
  std::vector<std::string> args = {"pack", out};
  args.insert(args.end(), pictures.begin(), pictures.end());
  return args;
}

TEST(TexturesToolTest, FourPackedPicturesAreDrawnByAHeadlessRun) {
  const std::string dir = MakeDataDir(true);  // an old palette and its shade table
  const std::vector<TestPicture> pictures = FourPictures();
  const RunResult pack = RunTextures(Pack(dir, WritePictures(MakeTempDir(), pictures)), dir);
  ASSERT_EQ(pack.ExitCode, 0) << pack.Err;
  EXPECT_EQ(pack.Err, "");
  EXPECT_FALSE(fs::exists(dir + "/SHADES.DAT")) << "the old palette's table is gone";

  const std::string walls = Walls(dir), palette = Colours(dir);
  ASSERT_EQ(walls.size(), 4u * 4096);
  ASSERT_EQ(palette.size(), 768u);
  for (int page = 0; page < 4; ++page)
    for (int u = 0; u < 64; ++u)
      for (int v = 0; v < 64; ++v) {
        const Rgba p = pictures[static_cast<size_t>(page)].Pixels[static_cast<size_t>(v * 64 + u)];
        ASSERT_EQ(TexelColour(walls, palette, page, u, v), Six(p.R, p.G, p.B)) << page << " " << u << "," << v;
      }

  // The start view, and a view after turning left for 19 passes.
  WriteFile(dir + "/turn.script", "1 bytes E0 4B\n");
  const RunResult run = RunRoomwalk(
      {"--headless", "--frames", "20", "--script", "turn.script", "--dump", "1,20", "--png", "--out", dir}, dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find(" Reading WALLS ....\n Reading Palette\n Building Shades ["), std::string::npos);
  // Both looked at as images before they were pinned. The first shows the
  // checkerboard (page 1) on the floor and the near walls, the stripes (2) on
  // the far wall and the ring (3) through the portal on the right; the second
  // the checkerboard on the ceiling, the ring on the left and the diagonals
  // (4) on the floor and the right. The checksums belong to this
  // libimagequant (Debian 12's), which picks the palette's darker colours.
  EXPECT_EQ(Fnv1a(ReadFile(dir + "/frame-000001.raw")), 0xde826248u);
  EXPECT_EQ(Fnv1a(ReadFile(dir + "/frame-000020.raw")), 0x96728261u);
}

// The courtyard set of the generator: full-colour pictures of many colours.
std::vector<std::string> CourtyardPictures() {
  const std::string dir = MakeTempDir();
  const RunResult made = RunProgram(ROOMWALK_MAKEDATA, {"--pictures", dir}, dir);
  EXPECT_EQ(made.ExitCode, 0) << made.Err;
  std::set<std::string> sorted;
  for (const auto& entry : fs::directory_iterator(dir)) sorted.insert(entry.path().string());
  return {sorted.begin(), sorted.end()};
}

// The build's second texture set, packed from the same pictures, drawn with
// the built-in level.
TEST(TexturesToolTest, TheBuildsCourtyardSetIsThePackedCourtyardPictures) {
  const std::string packed = MakeTempDir();
  ASSERT_EQ(RunTextures(Pack(packed, CourtyardPictures()), packed).ExitCode, 0);
  EXPECT_TRUE(Walls(packed) == Walls(ROOMWALK_COURTYARD_DIR));
  EXPECT_EQ(Colours(packed), Colours(ROOMWALK_COURTYARD_DIR));
  EXPECT_EQ(Walls(packed).size(), 6u * 4096);

  WriteFile(packed + "/turn.script", "1 bytes E0 4B\n");
  const RunResult run = RunRoomwalk(
      {"--headless", "--frames", "20", "--script", "turn.script", "--dump", "1,20", "--png", "--out", packed}, packed);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Looked at before they were pinned: flagstones on the floor and the near
  // walls, glazed tiles on the far wall, sandstone through the portal; then
  // down the corridor, flagstones above, sandstone on the left and
  // cobblestones on the floor and the right.
  EXPECT_EQ(Fnv1a(ReadFile(packed + "/frame-000001.raw")), 0x1e9707b0u);
  EXPECT_EQ(Fnv1a(ReadFile(packed + "/frame-000020.raw")), 0x03615df6u);
}

// The second level walked in the second texture set.
TEST(TexturesToolTest, OctagonCourtWalksInTheCourtyardSet) {
  const std::string dir = MakeTempDir();
  for (const char* name : {"MYWALLS.DAT", "GAMEPAL.DAT"})
    fs::copy_file(fs::path(ROOMWALK_COURTYARD_DIR) / name, fs::path(dir) / name);
  const std::string source = ROOMWALK_SOURCE_DIR;
  const RunResult run =
      RunRoomwalk({"--headless", "--level", source + "/levels/octagon-court.level", "--script",
                   source + "/tests/walks/octagon-court.walk", "--frames", "300", "--dump", "1,100,200", "--out", dir},
                  dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Looked at before they were pinned: down the long hall, sandstone walls
  // and glazed tiles over cobbles and ivy; the stairs north; and from the
  // landing back south across the court.
  EXPECT_EQ(Fnv1a(ReadFile(dir + "/frame-000001.raw")), 0x3db94e2au);
  EXPECT_EQ(Fnv1a(ReadFile(dir + "/frame-000100.raw")), 0xca4f1776u);
  EXPECT_EQ(Fnv1a(ReadFile(dir + "/frame-000200.raw")), 0xae51b81cu);
}

std::vector<std::string> PagesIn(const std::string& dir) {
  std::set<std::string> sorted;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("page-", 0) == 0) sorted.insert(entry.path().string());
  return {sorted.begin(), sorted.end()};
}

void ExpectSameTexelColours(const std::string& a, const std::string& b) {
  const std::string wallsA = Walls(a), wallsB = Walls(b), paletteA = Colours(a), paletteB = Colours(b);
  ASSERT_EQ(wallsA.size(), wallsB.size());
  int differ = 0;
  for (int page = 0; page < static_cast<int>(wallsA.size() / 4096); ++page)
    for (int u = 0; u < 64; ++u)
      for (int v = 0; v < 64; ++v)
        differ += !(TexelColour(wallsA, paletteA, page, u, v) == TexelColour(wallsB, paletteB, page, u, v));
  EXPECT_EQ(differ, 0);
}

TEST(TexturesToolTest, UnpackThenPackGivesTheSameColoursTexelForTexel) {
  const std::string courtyard = MakeTempDir();
  ASSERT_EQ(RunTextures(Pack(courtyard, CourtyardPictures()), courtyard).ExitCode, 0);
  for (const std::string& data : {MakeDataDir(false), courtyard}) {
    const std::string pictures = MakeTempDir() + "/pictures";  // made by unpack
    const RunResult unpack = RunTextures({"unpack", data, pictures}, data);
    ASSERT_EQ(unpack.ExitCode, 0) << unpack.Err;
    const std::vector<std::string> pages = PagesIn(pictures);
    ASSERT_EQ(pages.size(), Walls(data).size() / 4096);
    EXPECT_EQ(fs::path(pages.front()).filename(), "page-01.png");
    EXPECT_TRUE(fs::exists(pictures + "/palette.png"));

    const std::string again = MakeTempDir();
    const RunResult pack = RunTextures(Pack(again, pages), again);
    ASSERT_EQ(pack.ExitCode, 0) << pack.Err;
    EXPECT_NE(pack.Out.find("every one kept"), std::string::npos) << pack.Out;
    ExpectSameTexelColours(data, again);
  }
}

// 256 colours fill the palette: nothing is quantised, and the status line
// gets the darkest and the lightest of them.
TEST(TexturesToolTest, PicturesOfExactly256ColoursAreThePalette) {
  auto colour = [](int i) {
    auto eight = [](int six) { return static_cast<uint8_t>((six << 2) | (six >> 4)); };
    return Rgba{eight(i % 16 * 4), eight(i / 16 * 4), eight(20), 255};
  };
  const TestPicture picture = Paint([&](int x, int y) { return colour(x / 4 + y / 4 * 16); });
  const std::string out = MakeTempDir();
  ASSERT_EQ(RunTextures(Pack(out, WritePictures(MakeTempDir(), {picture})), out).ExitCode, 0);
  const std::string palette = Colours(out);
  std::set<std::tuple<int, int, int>> expected, got;
  for (int i = 0; i < 256; ++i) {
    expected.insert({i % 16 * 4, i / 16 * 4, 20});
    const PackedColour c = Entry(palette, i);
    got.insert({c.R, c.G, c.B});
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Entry(palette, 1), (PackedColour{0, 0, 20}));
  EXPECT_EQ(Entry(palette, 15), (PackedColour{60, 60, 20}));
  ExpectSameTexelColours(out, out);
}

// More than 256 colours: each texel stays close to its colour, every colour
// has close darker versions for the distance shading, and the status line
// keeps its navy and pale ink.
TEST(TexturesToolTest, ManyColoursAreReducedWithTheirDarkerShadesAtHand) {
  const std::vector<std::string> pictures = CourtyardPictures();
  const std::string out = MakeTempDir();
  const RunResult pack = RunTextures(Pack(out, pictures), out);
  ASSERT_EQ(pack.ExitCode, 0) << pack.Err;
  EXPECT_NE(pack.Out.find("reduced to 256"), std::string::npos) << pack.Out;
  const std::string walls = Walls(out), palette = Colours(out);
  EXPECT_EQ(Entry(palette, 1), (PackedColour{5, 7, 13}));
  EXPECT_EQ(Entry(palette, 15), (PackedColour{58, 60, 63}));
  auto nearest = [&](const PackedColour& c) {
    int best = 1 << 30;
    for (int i = 0; i < 256; ++i) best = std::min(best, Distance(c, Entry(palette, i)));
    return best;
  };
  int worst = 0, worstDimmed = 0, texels = 0;
  long sum = 0, sumDimmed = 0;
  for (size_t page = 0; page < pictures.size(); ++page) {
    TestPicture source;
    ASSERT_TRUE(ReadTestPng(pictures[page], source));
    for (int u = 0; u < 64; ++u)
      for (int v = 0; v < 64; ++v) {
        const Rgba p = source.At(u, v);
        const PackedColour want = Six(p.R, p.G, p.B);
        const int error = Distance(TexelColour(walls, palette, static_cast<int>(page), u, v), want);
        worst = std::max(worst, error);
        sum += error;
        ++texels;
        for (int eighths : {6, 4, 2}) {
          const int dimmed =
              nearest({static_cast<uint8_t>(want.R * eighths / 8), static_cast<uint8_t>(want.G * eighths / 8),
                       static_cast<uint8_t>(want.B * eighths / 8)});
          worstDimmed = std::max(worstDimmed, dimmed);
          sumDimmed += dimmed;
        }
      }
  }
  // Squared distances in 6-bit steps. Without the darker copies the dimmed
  // colours miss by about 14 on average.
  EXPECT_LE(sum, 2L * texels);
  EXPECT_LE(worst, 64);
  EXPECT_LE(sumDimmed, 3L * 3 * texels);
  EXPECT_LE(worstDimmed, 48);
}

// Every PNG colour type comes in as the same colours, transparent parts
// shown against black. A grey picture is painted in greys for the colour
// formats too, so that every format can hold it.
struct FormatCase {
  const char* Name;
  png_uint_32 Format;
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.Name; }
};

class PictureFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormatTest, GivesTheColoursOfThePicture) {
  const FormatCase c = GetParam();
  const bool alpha = c.Format & PNG_FORMAT_FLAG_ALPHA;
  const TestPicture picture = Paint([](int x, int y) {
    const uint8_t grey = static_cast<uint8_t>(x * 4 + 2);
    return Rgba{grey, grey, grey, static_cast<uint8_t>(y < 32 ? 255 : y < 48 ? 128 : 0)};
  });
  const std::string in = MakeTempDir(), out = MakeTempDir();
  ASSERT_TRUE(WriteTestPng(in + "/picture.png", picture, c.Format));
  const RunResult pack = RunTextures({"pack", out, in + "/picture.png"}, out);
  ASSERT_EQ(pack.ExitCode, 0) << pack.Err;
  const std::string walls = Walls(out), palette = Colours(out);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) {
      const Rgba p = picture.Pixels[static_cast<size_t>(y * 64 + x)];
      const uint8_t shown = alpha ? static_cast<uint8_t>((p.G * p.A + 127) / 255) : p.G;
      const PackedColour got = TexelColour(walls, palette, 0, x, y), want = Six(shown, shown, shown);
      ASSERT_EQ(got, want) << c.Name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(TexturesToolTest, PictureFormatTest,
                         ::testing::Values(FormatCase{"grey", PNG_FORMAT_GRAY},
                                           FormatCase{"grey and alpha", PNG_FORMAT_GA},
                                           FormatCase{"RGB", PNG_FORMAT_RGB}, FormatCase{"RGBA", PNG_FORMAT_RGBA},
                                           FormatCase{"palette with transparency", PNG_FORMAT_RGBA_COLORMAP},
                                           FormatCase{"16-bit grey", PNG_FORMAT_LINEAR_Y},
                                           FormatCase{"16-bit RGB", PNG_FORMAT_LINEAR_RGB},
                                           FormatCase{"16-bit grey and alpha", PNG_FORMAT_LINEAR_Y_ALPHA},
                                           FormatCase{"16-bit RGBA", PNG_FORMAT_LINEAR_RGB_ALPHA}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Every bad input: one line naming the file, exit code 1, and the output
// directory as it was, old data files and all.
struct BadInput {
  const char* Name;
  // Makes the input in dir; returns the pack command's pictures, and may
  // name another output directory.
  std::vector<std::string> (*Make)(const std::string& dir, std::string& out);
  const char* Message;  // what stderr says after the file's name
  friend void PrintTo(const BadInput& b, std::ostream* os) { *os << b.Name; }
};

std::string GoodPicture(const std::string& dir) {
  const std::string path = dir + "/good.png";
  WriteTestPng(path, FourPictures()[0], PNG_FORMAT_RGB);
  return path;
}

const BadInput BadInputs[] = {
    {"missing",
     [](const std::string& dir, std::string&) {
       return std::vector<std::string>{GoodPicture(dir), dir + "/none.png"};
     },
     "/none.png: cannot be read (No such file or directory)"},
    {"directory",
     [](const std::string& dir, std::string&) {
       fs::create_directory(dir + "/folder.png");
       return std::vector<std::string>{dir + "/folder.png"};
     },
     "/folder.png: cannot be read (it is not a regular file)"},
    {"not a PNG",
     [](const std::string& dir, std::string&) {
       WriteFile(dir + "/text.png", "this is plain text, not a picture\n");
       return std::vector<std::string>{GoodPicture(dir), dir + "/text.png"};
     },
     "/text.png: is not a PNG picture"},
    {"empty",
     [](const std::string& dir, std::string&) {
       WriteFile(dir + "/empty.png", "");
       return std::vector<std::string>{dir + "/empty.png"};
     },
     "/empty.png: is not a PNG picture"},
    {"truncated",
     [](const std::string& dir, std::string&) {
       const std::string whole = ReadFile(GoodPicture(dir));
       WriteFile(dir + "/cut.png", whole.substr(0, whole.size() / 2));
       return std::vector<std::string>{dir + "/cut.png"};
     },
     "/cut.png: is truncated or damaged"},
    {"not 64x64",
     [](const std::string& dir, std::string&) {
       TestPicture wide = FourPictures()[1];
       wide.Width = 128;
       wide.Height = 32;
       WriteTestPng(dir + "/wide.png", wide, PNG_FORMAT_RGB);
       return std::vector<std::string>{GoodPicture(dir), dir + "/wide.png"};
     },
     "/wide.png: is 128x32 pixels; a texture page is 64x64"},
    {"256 pictures",
     [](const std::string& dir, std::string&) { return std::vector<std::string>(256, GoodPicture(dir)); },
     "/good.png: picture 256 is one too many; MYWALLS.DAT holds at most 255 pages"},
    {"FIFO",
     [](const std::string& dir, std::string&) {
       mkfifo((dir + "/pipe.png").c_str(), 0644);  // never written: a read would wait forever
       return std::vector<std::string>{GoodPicture(dir), dir + "/pipe.png"};
     },
     "/pipe.png: cannot be read (it is not a regular file)"},
    {"output is a file",
     [](const std::string& dir, std::string& out) {
       out = dir + "/a-file";
       WriteFile(out, "not a directory");
       return std::vector<std::string>{GoodPicture(dir)};
     },
     "/a-file: is not a directory"},
    {"output cannot be made",
     [](const std::string& dir, std::string& out) {
       out = dir + "/no/such/place";
       return std::vector<std::string>{GoodPicture(dir)};
     },
     "/no/such/place: cannot be made a directory (No such file or directory)"},
    {"palette in the way",
     [](const std::string& dir, std::string& out) {
       fs::remove(out + "/GAMEPAL.DAT");
       fs::create_directory(out + "/GAMEPAL.DAT");
       return std::vector<std::string>{GoodPicture(dir)};
     },
     "/GAMEPAL.DAT: cannot be replaced (it is not a regular file)"},
    {"output not writable",
     [](const std::string& dir, std::string& out) {
       out = "/proc/self";  // refuses new files even to root
       return std::vector<std::string>{GoodPicture(dir)};
     },
     "/proc/self: cannot write there"},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

std::map<std::string, std::string> Contents(const std::string& dir) {
  std::map<std::string, std::string> files;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename()] = ReadFile(entry.path());
  return files;
}

TEST_P(BadInputTest, GetsOneLineAndExitCode1AndWritesNothing) {
  const BadInput& bad = GetParam();
  std::string out = MakeDataDir(true);
  const std::vector<std::string> pictures = bad.Make(MakeTempDir(), out);
  const bool ours = out.rfind("/proc", 0) != 0;
  const auto before = ours ? Contents(out) : std::map<std::string, std::string>{};
  const RunResult run = RunProgram(ROOMWALK_TEXTURES, Pack(out, pictures), MakeTempDir(), "timeout 60");
  EXPECT_EQ(run.ExitCode, 1) << bad.Name << " (124: it hung)";
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_EQ(run.Err.rfind("roomwalk-textures: ", 0), 0u) << run.Err;
  EXPECT_NE(run.Err.find(bad.Message), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
  if (ours) {
    EXPECT_TRUE(Contents(out) == before) << "the output directory changed";
  }
}

INSTANTIATE_TEST_SUITE_P(TexturesToolTest, BadInputTest, ::testing::ValuesIn(BadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Unpack needs both files, regular ones, with a whole page and a whole palette.
TEST(TexturesToolTest, UnpackRefusesMissingAndShortDataFiles) {
  struct Case {
    const char* File;
    std::string Bytes;  // "": the file is missing; "FIFO": a FIFO that is never written
    const char* Message;
  };
  const Case cases[] = {
      {"MYWALLS.DAT", "", "/MYWALLS.DAT: cannot be read (No such file or directory)"},
      {"MYWALLS.DAT", "FIFO", "/MYWALLS.DAT: cannot be read (it is not a regular file)"},
      {"GAMEPAL.DAT", "FIFO", "/GAMEPAL.DAT: cannot be read (it is not a regular file)"},
      {"MYWALLS.DAT", std::string(4095, '\1'), "/MYWALLS.DAT: holds no whole page of 4096 bytes"},
      {"GAMEPAL.DAT", std::string(767, '\1'), "/GAMEPAL.DAT: is shorter than the 768 bytes of a palette"},
  };
  for (const Case& c : cases) {
    const std::string data = MakeDataDir(false), out = MakeTempDir() + "/pictures";
    const std::string file = data + "/" + c.File;
    if (c.Bytes.empty() || c.Bytes == "FIFO") fs::remove(file);
    if (c.Bytes == "FIFO") mkfifo(file.c_str(), 0644);
    if (c.Bytes.size() > 4) WriteFile(file, c.Bytes);
    const RunResult run = RunProgram(ROOMWALK_TEXTURES, {"unpack", data, out}, data, "timeout 60");
    EXPECT_EQ(run.ExitCode, 1) << c.Message << " (124: it hung)";
    EXPECT_EQ(run.Err, "roomwalk-textures: " + data + c.Message + "\n");
    EXPECT_FALSE(fs::exists(out));
  }
}

// Pack stopped at any of its renames: a shade table, where one is left,
// belongs to the palette beside it, and the new pages never stand with the
// old palette. Run again, it completes.
TEST(TexturesToolTest, PackStoppedBetweenItsRenamesLeavesNoMismatchedFiles) {
  const std::string in = MakeTempDir();
  const std::vector<std::string> pictures = WritePictures(in, FourPictures());
  const std::string fresh = MakeTempDir();
  ASSERT_EQ(RunTextures(Pack(fresh, pictures), in).ExitCode, 0);
  for (int stop = 1; stop <= 2; ++stop) {
    SCOPED_TRACE("stopped at rename " + std::to_string(stop));
    const std::string out = MakeDataDir(true);
    const std::string oldShades = ReadFile(out + "/SHADES.DAT");
    ASSERT_NE(Colours(out), Colours(fresh)) << "the test needs a palette that changes";
    const RunResult stopped = RunProgram(ROOMWALK_TEXTURES, Pack(out, pictures), in,
                                         "LD_PRELOAD=" + ShellQuote(ROOMWALK_STOP_AT_RENAME) +
                                             " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\"" +
                                             " ROOMWALK_STOP_AT_RENAME=" + std::to_string(stop));
    ASSERT_EQ(stopped.ExitCode, 128 + SIGKILL) << "killed at the rename: " << stopped.Err;
    const bool newPalette = Colours(out) == Colours(fresh);
    const bool newPages = Walls(out) == Walls(fresh);
    EXPECT_FALSE(newPages && !newPalette) << "the new pages with the old palette";
    EXPECT_FALSE(fs::exists(out + "/SHADES.DAT")) << "the old shade table is gone before anything is switched";
    ASSERT_EQ(RunTextures(Pack(out, pictures), in).ExitCode, 0);
    EXPECT_EQ(Colours(out), Colours(fresh));
    EXPECT_EQ(Walls(out), Walls(fresh));
  }
}

// Without the permission to read or to write. Root reads and writes
// regardless of permissions, so as root the tool runs as the user nobody.
TEST(TexturesToolTest, FilesWithoutPermissionAreRefused) {
  const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const std::string in = MakeTempDir(), out = MakeDataDir(true);
  chmod(in.c_str(), 0755);
  const std::string picture = GoodPicture(in);
  chmod(picture.c_str(), 0);
  RunResult run = RunProgram(ROOMWALK_TEXTURES, Pack(out, {picture}), in, asUser);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("good.png: cannot be read (Permission denied)"), std::string::npos) << run.Err;
  chmod(picture.c_str(), 0644);
  const auto before = Contents(out);
  chmod(out.c_str(), 0555);
  run = RunProgram(ROOMWALK_TEXTURES, Pack(out, {picture}), in, asUser);
  chmod(out.c_str(), 0755);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find(": cannot write there (Permission denied)"), std::string::npos) << run.Err;
  EXPECT_TRUE(Contents(out) == before);
}
}  // namespace
