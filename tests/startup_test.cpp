// The console transcript of whole headless runs, with good and bad data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The frame's "]" stays on the screen while the dots overwrite the spaces.
const std::string Bar = " Building Shades [" + std::string(32, ' ') + "]\r Building Shades [" +
                        std::string(32, '.') + "\r\n";

int Pages(const std::string& dir) {
  return static_cast<int>(fs::file_size(dir + "/MYWALLS.DAT") / 4096);
}

// What the heap gives the assets, in its 8-byte granules.
int Used(int pages) {
  auto granules = [](int bytes) { return (bytes + 7) / 8 * 8; };
  return granules(pages * 8) + pages * 4096 + granules(65026);
}

std::string Loading(int pages, const std::string& shadesLine) {
  return "roomwalk 1.0.0 - a walk through convex rooms and portals\r\n"
         " Memory : 16777216\r\n"
         " Reading WALLS " + std::string(static_cast<size_t>(pages), '.') + "\r\n"
         " Reading Palette\r\n" + shadesLine;
}

std::string Report(int used, int frames, const std::string& rate) {
  return "Back to DOS\r\n"
         " StartMem = 16777216\r\n"
         " GameMem  = " + std::to_string(16777216 - used) + " used " + std::to_string(used) + "\r\n"
         " MemAvail = 16777216 lost 0\r\n"
         "Frames drawn = " + std::to_string(frames) + "\r\n"
         "Frame Rate   = " + rate + " /s\r\n"
         "Regards\r\n"
         "Roomwalk.\r\n";
}

TEST(StartupTest, ReadsAPresentShadeFile) {
  const std::string dir = MakeDataDir();
  const RunResult run = RunRoomwalk({"--headless", "--frames", "3"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  const int pages = Pages(dir);
  EXPECT_EQ(run.Out, Loading(pages, " Reading Shades\r\n") + Report(Used(pages), 3, "18.20"));
}

TEST(StartupTest, BuildsAndWritesAMissingShadeFileThenReadsIt) {
  const std::string dir = MakeDataDir(false);
  const int pages = Pages(dir);
  const RunResult first = RunRoomwalk({"--headless", "--frames", "1", "--ticks-per-pass", "2"}, dir);
  EXPECT_EQ(first.ExitCode, 0);
  EXPECT_EQ(first.Out, Loading(pages, Bar) + Report(Used(pages), 1, "9.10"));
  EXPECT_EQ(fs::file_size(dir + "/SHADES.DAT"), 65025u);

  const RunResult second = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(second.Out.substr(0, Loading(pages, " Reading Shades\r\n").size()),
            Loading(pages, " Reading Shades\r\n"));
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
}

TEST(StartupTest, AShortShadeFileIsBuiltAgainAndRewritten) {
  const std::string dir = MakeDataDir(false);
  WriteFile(dir + "/SHADES.DAT", std::string(65024, '\x07'));
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find(Bar), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
}

TEST(StartupTest, ALongerShadeFileIsReadAndKept) {
  const std::string dir = MakeDataDir();
  const std::string longer = ReadFile(dir + "/SHADES.DAT") + "trailing bytes";
  WriteFile(dir + "/SHADES.DAT", longer);
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find(" Reading Shades\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), longer);
}

TEST(StartupTest, AShadeFileThatCannotBeWrittenLeavesTheRunAlone) {
  const std::string dir = MakeDataDir(false);
  fs::create_directory(dir + "/SHADES.DAT");  // neither a readable table nor writable
  const RunResult run = RunRoomwalk({"--headless", "--frames", "2"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_NE(run.Out.find(Bar + "Back to DOS\r\n"), std::string::npos);
}

// A palette changed after the shade file was written: the table is built from
// the new palette with the same console lines as when the file is missing.
TEST(StartupTest, AShadeFileOlderThanThePaletteIsBuiltAgain) {
  const std::string dir = MakeDataDir();
  std::string palette = ReadFile(dir + "/GAMEPAL.DAT");
  std::reverse(palette.begin(), palette.end());  // every colour changes
  const std::string fresh = MakeDataDir(false);
  WriteFile(fresh + "/GAMEPAL.DAT", palette);
  ASSERT_EQ(RunRoomwalk({"--headless", "--frames", "1"}, fresh).ExitCode, 0);

  WriteFile(dir + "/GAMEPAL.DAT", palette);
  fs::last_write_time(dir + "/GAMEPAL.DAT", fs::last_write_time(dir + "/SHADES.DAT") + std::chrono::seconds(5));
  const int pages = Pages(dir);
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1", "--ticks-per-pass", "2"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, Loading(pages, Bar) + Report(Used(pages), 1, "9.10"));
  EXPECT_TRUE(ReadFile(dir + "/SHADES.DAT") == ReadFile(fresh + "/SHADES.DAT")) << "the table of the new palette";

  // The rewritten table is the newer file now, and it is read.
  fs::last_write_time(dir + "/SHADES.DAT", fs::last_write_time(dir + "/GAMEPAL.DAT"));
  const RunResult next = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(next.Out.substr(0, Loading(pages, " Reading Shades\r\n").size()),
            Loading(pages, " Reading Shades\r\n"));
}

TEST(StartupTest, APartialLastTexturePageIsIgnored) {
  const std::string dir = MakeDataDir();
  WriteFile(dir + "/MYWALLS.DAT", ReadFile(dir + "/MYWALLS.DAT").substr(0, 20479));
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, Loading(4, " Reading Shades\r\n") + Report(Used(4), 1, "18.20"));
}

struct BadData {
  const char* name;
  const char* file;
  int keepBytes;      // -1: remove the file
  int dotsPrinted;    // -1: one per page of the generated file
  const char* named;  // what the error line must name
};

void PrintTo(const BadData& bad, std::ostream* os) { *os << bad.name; }

class BadDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(BadDataTest, StopsWithOneLineNamingTheFile) {
  const BadData& bad = GetParam();
  const std::string dir = MakeDataDir(false);
  const std::string path = dir + "/" + bad.file;
  const int dots = bad.dotsPrinted < 0 ? Pages(dir) : bad.dotsPrinted;
  if (bad.keepBytes < 0)
    fs::remove(path);
  else
    WriteFile(path, ReadFile(path).substr(0, static_cast<size_t>(bad.keepBytes)));
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find(bad.named), std::string::npos) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_NE(run.Out.find(" Reading WALLS " + std::string(static_cast<size_t>(dots), '.') +
                         "\r\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(run.Out.find("Back to DOS"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/SHADES.DAT")) << "no table may be built from bad data";
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadDataTest,
    ::testing::Values(BadData{"NoWalls", "MYWALLS.DAT", -1, 0, "MYWALLS.DAT"},
                      BadData{"ThreePages", "MYWALLS.DAT", 3 * 4096 + 100, 3, "MYWALLS.DAT"},
                      BadData{"LessThanAPage", "MYWALLS.DAT", 4095, 0, "MYWALLS.DAT"},
                      BadData{"NoPalette", "GAMEPAL.DAT", -1, -1, "GAMEPAL.DAT"},
                      BadData{"ShortPalette", "GAMEPAL.DAT", 767, -1, "GAMEPAL.DAT"}),
    [](const auto& info) { return info.param.name; });

TEST(StartupTest, TexturesTooLargeForTheHeapEndWithRuntimeError203) {
  const std::string dir = MakeDataDir();
  fs::resize_file(dir + "/MYWALLS.DAT", 17u * 1024 * 1024);
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 203);
  const std::string tail = ".Runtime error 203 at 0003:0005.\r\n";
  ASSERT_GE(run.Out.size(), tail.size());
  EXPECT_EQ(run.Out.substr(run.Out.size() - tail.size()), tail);
  // Every page that fitted was read: one dot each, and one for the page that did not.
  const size_t walls = run.Out.find(" Reading WALLS ") + 15;
  const size_t dots = run.Out.find_first_not_of('.', walls) - walls;
  EXPECT_EQ(dots, (16u * 1024 * 1024 - 4352 * 8) / 4096 + 1);
  EXPECT_EQ(run.Out.find("Reading Palette"), std::string::npos);
}

}  // namespace
