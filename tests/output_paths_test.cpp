// What an output does to what already stands at its path: a regular file is
// replaced whole, a link is written through, a FIFO or a device is written in
// place and stays what it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A program started and left running, its standard output in a file; -1
// when it cannot start. Spawned, not forked: under the emulator of the cross
// build a forked child never comes to its exec.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& out) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return failed ? -1 : pid;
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

  // The reader is a program of its own, not a thread: under the emulator of
  // the cross build a second thread hangs the program.
  const std::string drained = MakeTempDir() + "/drained";
  const pid_t reader = Spawn({"cat", fifo}, drained);
  ASSERT_GT(reader, 0);
  // The writer opens without waiting: it tries until the reader is there.
  bool written = false;
  for (int tries = 0; tries < 5000 && !written; ++tries) {
    written = Replace(fifo, std::string(100000, 'f'), problem);
    if (!written) usleep(1000);
  }
  if (!written) kill(reader, SIGKILL);
  waitpid(reader, nullptr, 0);
  EXPECT_TRUE(written) << problem;
  EXPECT_EQ(ReadFile(drained), std::string(100000, 'f'));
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
  const pid_t dead = Spawn({"true"}, "/dev/null");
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
