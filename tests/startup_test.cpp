// The console transcript of whole headless runs, with good and bad data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The frame's "]" stays on the screen while the dots overwrite the spaces.
const std::string Bar =
    " Building Shades [" + std::string(32, ' ') + "]\r Building Shades [" + std::string(32, '.') + "\n";

int Pages(const std::string& dir) { return static_cast<int>(fs::file_size(dir + "/MYWALLS.DAT") / 4096); }

// What the heap gives the assets, in its 8-byte granules.
int Used(int pages) {
  // Rounds up to a multiple of 8: 65026 becomes 65032. Four pages then use 32 bytes of page table,
  // 16384 of pages and 65032 for the shades, 81448 in all.
  auto granules = [](int bytes) { return (bytes + 7) / 8 * 8; };
  return granules(pages * 8) + pages * 4096 + granules(65026);
}

std::string Loading(int pages, const std::string& shadesLine) {
  return "roomwalk 1.0.0 - a walk through convex rooms and portals\n"
         " Memory : 16777216\n"
         " Reading WALLS " +
         std::string(static_cast<size_t>(pages), '.') +
         "\n"
         " Reading Palette\n" +
         shadesLine;
}

std::string Report(int used, int frames, const std::string& rate) {
  return "Back to DOS\n"
         " StartMem = 16777216\n"
         " GameMem  = " +
         std::to_string(16777216 - used) + " used " + std::to_string(used) +
         "\n"
         " MemAvail = 16777216 lost 0\n"
         "Frames drawn = " +
         std::to_string(frames) +
         "\n"
         "Frame Rate   = " +
         rate +
         " /s\n"
         "Regards\n"
         "Roomwalk.\n";
}

TEST(StartupTest, ReadsAPresentShadeFile) {
  const std::string dir = MakeDataDir();
  const RunResult run = RunRoomwalk({"--headless", "--frames", "3"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  const int pages = Pages(dir);
  EXPECT_EQ(run.Out, Loading(pages, " Reading Shades\n") + Report(Used(pages), 3, "18.20"));
}

TEST(StartupTest, BuildsAndWritesAMissingShadeFileThenReadsIt) {
  const std::string dir = MakeDataDir(false);
  const int pages = Pages(dir);
  const RunResult first = RunRoomwalk({"--headless", "--frames", "1", "--ticks-per-pass", "2"}, dir);
  EXPECT_EQ(first.ExitCode, 0);
  EXPECT_EQ(first.Out, Loading(pages, Bar) + Report(Used(pages), 1, "9.10"));
  EXPECT_EQ(fs::file_size(dir + "/SHADES.DAT"), 65025u);

  const RunResult second = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(second.Out.substr(0, Loading(pages, " Reading Shades\n").size()), Loading(pages, " Reading Shades\n"));
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
}

// --data moves every data file, read and written, out of the working directory.
TEST(StartupTest, TheDataFolderOptionReadsAndWritesThereInstead) {
  const std::string data = MakeDataDir(false), cwd = MakeTempDir();
  const int pages = Pages(data);
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1", "--data", data}, cwd);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, Loading(pages, Bar) + Report(Used(pages), 1, "18.20"));
  EXPECT_EQ(ReadFile(data + "/SHADES.DAT"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
  EXPECT_TRUE(fs::is_empty(cwd));

  fs::remove(data + "/GAMEPAL.DAT");
  const RunResult missing = RunRoomwalk({"--headless", "--frames", "1", "--data", data}, cwd);
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_EQ(missing.Err.rfind("roomwalk: " + data + "/GAMEPAL.DAT cannot be read: ", 0), 0u) << missing.Err;

  const RunResult nowhere = RunRoomwalk({"--headless", "--frames", "1", "--data", cwd + "/none"}, cwd);
  EXPECT_EQ(nowhere.ExitCode, 2);
  EXPECT_EQ(nowhere.Err, "roomwalk: the data folder " + cwd + "/none does not exist\n");
  EXPECT_EQ(nowhere.Out, "") << "the program does not start";

  WriteFile(cwd + "/afile", "");
  const RunResult file = RunRoomwalk({"--headless", "--frames", "1", "--data", cwd + "/afile"}, cwd);
  EXPECT_EQ(file.ExitCode, 2);
  EXPECT_EQ(file.Err, "roomwalk: the data folder " + cwd + "/afile is a file, not a folder\n");
}

TEST(StartupTest, AShortShadeFileIsBuiltAgainAndRewritten) {
  const std::string dir = MakeDataDir(false);
  // One byte short of the 65025 a table needs. The filler makes the file differ from the real
  // table, so the comparison at the end fails unless it was rewritten.
  WriteFile(dir + "/SHADES.DAT", std::string(65024, '\x07'));
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find(Bar), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
}

TEST(StartupTest, ALongerShadeFileIsReadAndKept) {
  const std::string dir = MakeDataDir();
  const std::string longer = ReadFile(dir + "/SHADES.DAT") + "trailing bytes";
  // Only the first 65025 bytes are needed, so the 14 extra ones are no reason to rebuild. Writing
  // the file again also keeps it no older than the palette, which would be such a reason.
  WriteFile(dir + "/SHADES.DAT", longer);
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find(" Reading Shades\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), longer);
}

// Shell text that lets no file grow past 50 KiB, so that writing a shade
// table (or a frame) fails as on a full disk, even for root.
const std::string SmallFiles = "trap '' XFSZ; ulimit -f 100;";

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

TEST(StartupTest, AShadeFileThatCannotBeWrittenLeavesTheRunAloneAndNothingBehind) {
  const std::string dir = MakeDataDir(false);
  // The limit is 100 blocks of 512 bytes, 51200 in all, which is less than the table's 65025. With
  // XFSZ ignored, the write past the limit returns an error instead of killing the program.
  const RunResult run = RunRoomwalk({"--headless", "--frames", "2"}, dir, SmallFiles);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_NE(run.Out.find(Bar + "Back to DOS\n"), std::string::npos) << run.Out;
  EXPECT_EQ(Names(dir), (std::set<std::string>{"GAMEPAL.DAT", "MYWALLS.DAT"}))
      << "neither a cut SHADES.DAT nor a temporary is left";
}

TEST(StartupTest, AShadeTableReadShortIsBuiltInstead) {
  const std::string dir = MakeDataDir();
  const RunResult normal = RunRoomwalk({"--headless", "--frames", "1", "--dump", "1"}, dir);
  ASSERT_EQ(normal.ExitCode, 0) << normal.Err;
  const std::string frame = ReadFile(dir + "/frame-000001.raw");
  fs::remove(dir + "/frame-000001.raw");
  const RunResult cut = RunRoomwalk(
      {"--headless", "--frames", "1", "--dump", "1"}, dir,
      "LD_PRELOAD=" + ShellQuote(ROOMWALK_SHORT_READ) + " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\"");
  EXPECT_EQ(cut.ExitCode, 0) << cut.Err;
  EXPECT_NE(cut.Out.find(Bar), std::string::npos) << "the table is built:\n" << cut.Out;
  EXPECT_EQ(cut.Out.find(" Reading Shades"), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/frame-000001.raw"), frame) << "the picture is the right one";
}

// Another reader holding the old file (here: a second name of it) sees it
// whole and unchanged: the new table arrives by a rename, not in place.
TEST(StartupTest, ANewShadeFileReplacesTheOldOneWhole) {
  const std::string dir = MakeDataDir(false);
  const std::string shortTable(100, '\x07');
  WriteFile(dir + "/SHADES.DAT", shortTable);
  fs::create_hard_link(dir + "/SHADES.DAT", dir + "/old-shades");
  ASSERT_EQ(RunRoomwalk({"--headless", "--frames", "1"}, dir).ExitCode, 0);
  EXPECT_EQ(ReadFile(dir + "/old-shades"), shortTable);
  EXPECT_EQ(ReadFile(dir + "/SHADES.DAT"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
  EXPECT_EQ(fs::status(dir + "/SHADES.DAT").permissions() & fs::perms::others_read, fs::perms::others_read)
      << "an ordinary file, readable as the umask allows";
}

// The link is the user's way of keeping the table elsewhere: it stays, and
// the table is written to where it leads.
TEST(StartupTest, ASymbolicLinkNamedShadesIsWrittenThrough) {
  const std::string dir = MakeDataDir(false);
  fs::create_directory(dir + "/kept");
  fs::create_symlink("kept/elsewhere", dir + "/SHADES.DAT");
  ASSERT_EQ(RunRoomwalk({"--headless", "--frames", "1"}, dir).ExitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir + "/SHADES.DAT"));
  EXPECT_EQ(fs::file_size(dir + "/kept/elsewhere"), 65025u);
  EXPECT_EQ(ReadFile(dir + "/kept/elsewhere"), ReadFile(MakeDataDir() + "/SHADES.DAT"));
}

// A FIFO would block the start for ever and a device would never end: data
// files must be regular files.
TEST(StartupTest, ADataFileThatIsNotARegularFileIsTheDataFileError) {
  struct Case {
    const char* File;
    const char* Make;  // shell text that puts something in its place
  };
  const Case cases[] = {
      {"MYWALLS.DAT", "mkfifo MYWALLS.DAT"}, {"MYWALLS.DAT", "ln -s /dev/zero MYWALLS.DAT"},
      {"GAMEPAL.DAT", "mkfifo GAMEPAL.DAT"}, {"GAMEPAL.DAT", "mkdir GAMEPAL.DAT"},
      {"SHADES.DAT", "mkfifo SHADES.DAT"},   {"SHADES.DAT", "ln -s /dev/zero SHADES.DAT"},
      {"SHADES.DAT", "mkdir SHADES.DAT"},
  };
  for (const Case& c : cases) {
    const std::string dir = MakeDataDir(false);
    fs::remove(dir + "/" + c.File);
    ASSERT_EQ(std::system(("cd " + ShellQuote(dir) + " && " + c.Make).c_str()), 0);
    const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir, "timeout 20");
    EXPECT_EQ(run.ExitCode, 1) << c.Make << "\n" << run.Err;
    EXPECT_EQ(run.Err.rfind(std::string("roomwalk: ") + c.File + " cannot be read: ", 0), 0u) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out.find("Back to DOS"), std::string::npos) << c.Make;
  }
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
  EXPECT_EQ(next.Out.substr(0, Loading(pages, " Reading Shades\n").size()), Loading(pages, " Reading Shades\n"));
}

TEST(StartupTest, APartialLastTexturePageIsIgnored) {
  const std::string dir = MakeDataDir();
  // 20479 is one byte less than five pages, so four whole pages remain and 4095 bytes are ignored.
  // Four are enough to run, while the ThreePages case below is refused.
  WriteFile(dir + "/MYWALLS.DAT", ReadFile(dir + "/MYWALLS.DAT").substr(0, 20479));
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, Loading(4, " Reading Shades\n") + Report(Used(4), 1, "18.20"));
}

struct BadData {
  const char* Name;
  const char* File;
  int KeepBytes;      // -1: remove the file
  int DotsPrinted;    // -1: one per page of the generated file
  const char* Named;  // what the error line must name
};

void PrintTo(const BadData& bad, std::ostream* os) { *os << bad.Name; }

class BadDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(BadDataTest, StopsWithOneLineNamingTheFile) {
  const BadData& bad = GetParam();
  const std::string dir = MakeDataDir(false);
  const std::string path = dir + "/" + bad.File;
  const int dots = bad.DotsPrinted < 0 ? Pages(dir) : bad.DotsPrinted;
  if (bad.KeepBytes < 0)
    fs::remove(path);
  else
    WriteFile(path, ReadFile(path).substr(0, static_cast<size_t>(bad.KeepBytes)));
  const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find(bad.Named), std::string::npos) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_NE(run.Out.find(" Reading WALLS " + std::string(static_cast<size_t>(dots), '.') + "\n"), std::string::npos)
      << run.Out;
  EXPECT_EQ(run.Out.find("Back to DOS"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/SHADES.DAT")) << "no table may be built from bad data";
}

INSTANTIATE_TEST_SUITE_P(Files, BadDataTest,
                         ::testing::Values(BadData{"NoWalls", "MYWALLS.DAT", -1, 0, "MYWALLS.DAT"},
                                           BadData{"ThreePages", "MYWALLS.DAT", 3 * 4096 + 100, 3, "MYWALLS.DAT"},
                                           BadData{"LessThanAPage", "MYWALLS.DAT", 4095, 0, "MYWALLS.DAT"},
                                           BadData{"NoPalette", "GAMEPAL.DAT", -1, -1, "GAMEPAL.DAT"},
                                           BadData{"ShortPalette", "GAMEPAL.DAT", 767, -1, "GAMEPAL.DAT"}),
                         [](const auto& info) { return info.param.Name; });

TEST(StartupTest, ALevelFileThatIsNotARegularFileIsRefusedWithoutWaiting) {
  const std::string dir = MakeDataDir();
  ASSERT_EQ(std::system(("cd " + ShellQuote(dir) + " && mkfifo fifo.level").c_str()), 0);
  for (const char* level : {"fifo.level", "/dev/zero", "."}) {
    const RunResult run = RunRoomwalk({"--headless", "--frames", "1", "--level", level}, dir, "timeout 20");
    EXPECT_EQ(run.ExitCode, 1) << level << "\n" << run.Err;
    EXPECT_NE(run.Err.find(level), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

// Whatever the size, the page count cannot wrap: a file of 65536 pages or
// more does not run on a handful of them, it ends as any file too large.
TEST(StartupTest, TexturesTooLargeForTheHeapEndWithRuntimeError203) {
  // These are 4352, 65536 and 65540 pages. In sixteen bits the last two would be 0 and 4, and 4
  // pages are enough for a normal run.
  for (const uint64_t size : {17ull << 20, 256ull << 20, (256ull << 20) + 16384}) {
    const std::string dir = MakeDataDir();
    // The file is extended with zero bytes, on most file systems as a hole, so even 256 MiB takes
    // hardly any time or disk space.
    fs::resize_file(dir + "/MYWALLS.DAT", size);
    const RunResult run = RunRoomwalk({"--headless", "--frames", "1"}, dir);
    EXPECT_EQ(run.ExitCode, 203) << size << "\n" << run.Err;
    const std::string tail = ".Runtime error 203 at 0003:0005.\n";
    ASSERT_GE(run.Out.size(), tail.size()) << size;
    EXPECT_EQ(run.Out.substr(run.Out.size() - tail.size()), tail) << size;
    // Every page that fitted beside the page table was read: one dot each,
    // and one for the page that did not fit.
    const uint64_t pageTable = size / 4096 * 8;
    // 15 is the length of " Reading WALLS ", so this is the position of the first dot.
    const size_t walls = run.Out.find(" Reading WALLS ") + 15;
    const size_t dots = run.Out.find_first_not_of('.', walls) - walls;
    // For 17 MiB the page table takes 4352 * 8 = 34816 bytes. The rest of the heap holds 4087
    // whole pages, and the page that fails makes 4088 dots. For 256 MiB the table takes 524288
    // bytes, which leaves 3968 pages and gives 3969 dots.
    EXPECT_EQ(dots, (16u * 1024 * 1024 - pageTable) / 4096 + 1) << size;
    EXPECT_EQ(run.Out.find("Reading Palette"), std::string::npos) << size;
  }
}

}  // namespace
