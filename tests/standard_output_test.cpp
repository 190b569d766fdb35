// The commands that print and end: a standard output that cannot be written
// (a full disk, a pipe closed by its reader) is one line and exit code 3,
// never a success and never death by SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the program with its standard output a pipe whose reader is gone,
// every signal at its default, and its standard error in a file.
RunResult RunIntoClosedPipe(const std::string& program, const std::vector<std::string>& args, const std::string& dir) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  close(ends[0]);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, ends[1], 1);
  posix_spawn_file_actions_addopen(&files, 2, (dir + "/.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  RunResult result;
  if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(ends[1]);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  result.Err = ReadFile(dir + "/.stderr");
  fs::remove(dir + "/.stderr");
  return result;
}

struct Command {
  std::string Name;  // as its messages name it
  std::string Program;
  std::vector<std::string> Args;
};

std::vector<Command> PrintingCommands(const std::string& pictures) {
  const std::string level = std::string(ROOMWALK_SOURCE_DIR) + "/levels/builtin.level";
  std::vector<Command> commands = {
      {"roomwalk", ROOMWALK_BINARY, {"--help"}},
      {"roomwalk", ROOMWALK_BINARY, {"--version"}},
      {"roomwalk", ROOMWALK_BINARY, {"--check-level", level}},
      {"roomwalk-makedata", ROOMWALK_MAKEDATA, {}},
  };
#ifdef ROOMWALK_TEXTURES
  commands.push_back({"roomwalk-textures", ROOMWALK_TEXTURES, {"unpack", ROOMWALK_COURTYARD_DIR, "out"}});
  // The picture's path has to be absolute, as each command starts in an empty folder of its own.
  // The file is there only because the test unpacked the pictures before it ran the list.
  commands.push_back({"roomwalk-textures", ROOMWALK_TEXTURES, {"pack", "out", pictures + "/page-01.png"}});
#else
  (void)pictures;
#endif
  return commands;
}

TEST(StandardOutputTest, AFullDiskOrAClosedPipeIsExitCode3WithOneLine) {
  std::string pictures = MakeTempDir();
#ifdef ROOMWALK_TEXTURES
  ASSERT_EQ(RunProgram(ROOMWALK_TEXTURES, {"unpack", ROOMWALK_COURTYARD_DIR, pictures}, pictures).ExitCode, 0);
#endif
  for (const Command& c : PrintingCommands(pictures)) {
    const std::string what = c.Program + " " + (c.Args.empty() ? "" : c.Args[0]);
    const std::string dir = MakeTempDir();
    // RunProgram puts this prefix before the quoted program, so sh takes the program as $0 and its
    // arguments as "$@". The inner redirection replaces the one to .stdout, and every write to
    // /dev/full fails with ENOSPC. Standard error still goes to RunProgram's file.
    const RunResult full = RunProgram(c.Program, c.Args, dir, "sh -c 'exec \"$0\" \"$@\" > /dev/full'");
    EXPECT_EQ(full.ExitCode, 3) << what << "\n" << full.Err;
    EXPECT_EQ(full.Err, c.Name + ": cannot write to standard output: No space left on device\n") << what;

    const std::string again = MakeTempDir();
    const RunResult closed = RunIntoClosedPipe(c.Program, c.Args, again);
    EXPECT_EQ(closed.ExitCode, 3) << what << " (141 is death by SIGPIPE)\n" << closed.Err;
    EXPECT_EQ(closed.Err, c.Name + ": cannot write to standard output: Broken pipe\n") << what;
  }
}

}  // namespace
