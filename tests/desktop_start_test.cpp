// The desktop start that makes its data files first: a stop signal then
// ends the run as any stop does, and the generator with it.
#ifdef ROOMWALK_HAVE_SDL
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// A copy of the programs beside a generator that says its process id and
// then waits to be stopped.
std::string ProgramsWithAGeneratorThatWaits(const std::string& dir) {
  const std::string bin = dir + "/bin";
  fs::create_directories(bin);
  const fs::path built = fs::path(ROOMWALK_BINARY).parent_path();
  for (const char* program : {"roomwalk", "roomwalk-window"})
    fs::copy_file(built / program, fs::path(bin) / program);
  WriteFile(bin + "/roomwalk-makedata", "#!/bin/sh\necho $$ > \"$ROOMWALK_TEST_DIR/generator.pid.new\"\n"
                                        "mv \"$ROOMWALK_TEST_DIR/generator.pid.new\" \"$ROOMWALK_TEST_DIR/generator.pid\"\n"
                                        "exec sleep 600\n");
  chmod((bin + "/roomwalk-makedata").c_str(), 0755);
  return bin + "/roomwalk";
}

TEST(DesktopStartTest, AStopWhileTheDataFilesAreMadeEndsWith0AndStopsTheGenerator) {
  const std::string dir = MakeTempDir();
  const std::string roomwalk = ProgramsWithAGeneratorThatWaits(dir);
  setenv("ROOMWALK_TEST_DIR", dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
  const int pid = StartProcess(roomwalk, {"--desktop"}, dir);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(dir + "/generator.pid"); })) << "the generator never ran";
  const pid_t generator = std::atoi(ReadFile(dir + "/generator.pid").c_str());
  ASSERT_GT(generator, 0);
  kill(pid, SIGTERM);
  const RunResult run = FinishRoomwalkProcess(pid, dir);
  const bool generatorRuns = kill(generator, 0) == 0;
  if (generatorRuns) kill(generator, SIGKILL);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_FALSE(generatorRuns) << "the generator was left running";
}

}  // namespace
#endif
