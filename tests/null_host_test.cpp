// The null host, the template of a new platform, runs a recorded walk to the
// headless run's status lines and console text.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

TEST(NullHostTest, ARecordedWalkGivesTheHeadlessRunsStatusLinesAndConsole) {
  const std::string dir = MakeDataDir(true);
  const std::string walk = std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/builtin.walk";
  const RunResult headless =
      RunRoomwalk({"--headless", "--script", walk, "--frames", "240", "--status", dir + "/headless-status.txt"}, dir);
  ASSERT_EQ(0, headless.ExitCode) << headless.Err;
  const RunResult null = RunProgram(ROOMWALK_NULL_HOST, {walk, "240"}, dir);
  ASSERT_EQ(0, null.ExitCode) << null.Err;
  EXPECT_EQ(ReadFile(dir + "/headless-status.txt"), null.Err);
  EXPECT_EQ(headless.Out, null.Out);
  EXPECT_NE(std::string::npos, null.Err.find("Room:")) << "the walk printed no status line";
}

TEST(NullHostTest, ABadScriptIsAUsageError) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/bad.script", "pass one\n");
  const RunResult null = RunProgram(ROOMWALK_NULL_HOST, {dir + "/bad.script", "10"}, dir);
  EXPECT_EQ(2, null.ExitCode);
  EXPECT_NE(std::string::npos, null.Err.find("bad.script")) << null.Err;
}
