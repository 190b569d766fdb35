// What an output does to what already stands at its path: a regular file is
// replaced whole, a link is written through, a FIFO or a device is written in
// place and stays what it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "level_samples.h"
#include "platform/files.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

bool Replace(const std::string& path, const std::string& bytes, std::string& problem) {
  return ReplaceFile(path, bytes.data(), bytes.size(), problem);
}

// The folder's entries other than the ones named.
int OtherEntries(const std::string& dir, std::initializer_list<std::string> names) {
  int others = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (std::find(names.begin(), names.end(), entry.path().filename().string()) == names.end()) ++others;
  return others;
}

// Everything that arrives at the FIFO until its writer closes it.
std::string DrainFifo(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  std::string got;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<size_t>(n));
  close(fd);
  return got;
}

}  // namespace

TEST(OutputPathsTest, ARegularFileIsReplacedWholeAndNoTemporaryStays) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/out", "old and longer than the new");
  std::string problem;
  ASSERT_TRUE(Replace(dir + "/out", "new", problem)) << problem;
  EXPECT_EQ(ReadFile(dir + "/out"), "new");
  EXPECT_EQ(OtherEntries(dir, {"out"}), 0);
}

TEST(OutputPathsTest, ALinkIsWrittenThroughToItsTarget) {
  const std::string dir = MakeTempDir();
  fs::create_directory(dir + "/real");
  WriteFile(dir + "/real/target", "old");
  fs::create_symlink("real/target", dir + "/link");
  fs::create_symlink("link", dir + "/link-to-link");
  fs::create_symlink("real/missing", dir + "/dangling");
  std::string problem;
  ASSERT_TRUE(Replace(dir + "/link-to-link", "through", problem)) << problem;
  EXPECT_TRUE(fs::is_symlink(dir + "/link-to-link"));
  EXPECT_TRUE(fs::is_symlink(dir + "/link"));
  EXPECT_EQ(ReadFile(dir + "/real/target"), "through");
  ASSERT_TRUE(Replace(dir + "/dangling", "made", problem)) << problem;
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling"));
  EXPECT_EQ(ReadFile(dir + "/real/missing"), "made");
  EXPECT_EQ(OtherEntries(dir + "/real", {"target", "missing"}), 0);

  fs::create_symlink("loop-b", dir + "/loop-a");
  fs::create_symlink("loop-a", dir + "/loop-b");
  EXPECT_FALSE(Replace(dir + "/loop-a", "x", problem));
  EXPECT_EQ(problem, "Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(dir + "/loop-a"));
}

TEST(OutputPathsTest, AFifoIsWrittenInPlaceOrRefusedWithoutAReader) {
  const std::string dir = MakeTempDir();
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string problem;
  EXPECT_FALSE(Replace(fifo, "nobody listens", problem));
  EXPECT_EQ(problem, "a FIFO with no reader");

  std::string got;
  std::thread reader([&] { got = DrainFifo(fifo); });
  // The writer opens without waiting: it tries until the reader is there.
  bool written = false;
  for (int tries = 0; tries < 5000 && !written; ++tries) {
    written = Replace(fifo, std::string(100000, 'f'), problem);
    if (!written) usleep(1000);
  }
  reader.join();
  EXPECT_TRUE(written) << problem;
  EXPECT_EQ(got, std::string(100000, 'f'));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(OtherEntries(dir, {"fifo"}), 0);
}

TEST(OutputPathsTest, ADeviceIsNeverRenamedOver) {
  std::string problem;
  ASSERT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(Replace("/dev/null", "gone", problem)) << problem;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(Replace("/dev/full", "no room", problem));
  EXPECT_EQ(problem, "No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  const std::string dir = MakeTempDir();
  EXPECT_FALSE(Replace(dir, "a folder", problem));
  EXPECT_EQ(problem, "Is a directory");
  EXPECT_FALSE(Replace("", "nowhere", problem));
}

#ifdef ROOMWALK_HAVE_PNG
TEST(OutputPathsTest, ThePlanRespectsItsPath) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/two.level", TwoRooms);
  const RunResult full = RunRoomwalk({"--plan", "two.level", "/dev/full"}, dir);
  EXPECT_EQ(full.ExitCode, 3);
  EXPECT_EQ(full.Err, "roomwalk: the plan /dev/full cannot be written (No space left on device)\n");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  EXPECT_EQ(RunRoomwalk({"--plan", "two.level", "/dev/null"}, dir).ExitCode, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  WriteFile(dir + "/kept.png", "");
  fs::create_symlink("kept.png", dir + "/plan.png");
  ASSERT_EQ(RunRoomwalk({"--plan", "two.level", "plan.png"}, dir).ExitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir + "/plan.png"));
  EXPECT_EQ(ReadFile(dir + "/kept.png").substr(1, 3), "PNG");

  const RunResult empty = RunRoomwalk({"--plan", "two.level", ""}, dir);
  EXPECT_EQ(empty.ExitCode, 2);
  EXPECT_NE(empty.Err.find("roomwalk: use --check-level FILE"), std::string::npos) << empty.Err;
  EXPECT_EQ(RunRoomwalk({"--plan", "", "out.png"}, dir).ExitCode, 2);
}
#endif

TEST(OutputPathsTest, TheDataFilesAreWrittenThroughLinks) {
  const std::string dir = MakeTempDir();
  fs::create_directory(dir + "/store");
  WriteFile(dir + "/store/walls", "");
  fs::create_directory(dir + "/set");
  fs::create_symlink("../store/walls", dir + "/set/MYWALLS.DAT");
  const RunResult made = RunProgram(ROOMWALK_MAKEDATA, {"set"}, dir);
  ASSERT_EQ(made.ExitCode, 0) << made.Err;
  EXPECT_TRUE(fs::is_symlink(dir + "/set/MYWALLS.DAT"));
  EXPECT_GT(fs::file_size(dir + "/store/walls"), 0u);
}

// A run killed between writing a dump's temporary and its rename leaves the
// temporary; the next run with that --out removes it, and only it.
TEST(OutputPathsTest, TemporariesOfDeadRunsAreRemoved) {
  const std::string dir = MakeDataDir(true);
  fs::create_directory(dir + "/out");
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  waitpid(dead, nullptr, 0);
  const std::string stale = "/out/.pass-000007.raw.roomwalk-" + std::to_string(dead) + ".Ab12Cd";
  const std::string living = "/out/.pass-000008.raw.roomwalk-" + std::to_string(getpid()) + ".Ab12Cd";
  for (const std::string& name : {stale, living, std::string("/out/.notes.roomwalk-1.txt"), std::string("/out/keep")})
    WriteFile(dir + name, "x");
  const RunResult run = RunRoomwalk({"--headless", "--frames", "2", "--dump", "1", "--out", "out"}, dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_FALSE(fs::exists(dir + stale));
  EXPECT_TRUE(fs::exists(dir + living));
  EXPECT_TRUE(fs::exists(dir + "/out/.notes.roomwalk-1.txt"));
  EXPECT_TRUE(fs::exists(dir + "/out/keep"));
}
