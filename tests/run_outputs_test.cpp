// The run's status file and recording: the first output that fails is the
// run's one line, and a run that cannot start leaves no recording.
#include <gtest/gtest.h>

#include <filesystem>

#include "hosts/output/run_outputs.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(RunOutputsTest, AStatusFileThatCannotBeMadeLeavesNoRecording) {
  const std::string dir = MakeTempDir();
  RunOutputs outputs;
  std::string error;
  EXPECT_FALSE(outputs.Open(dir + "/no/such/status.txt", dir + "/walk.script", true, error));
  EXPECT_NE(error.find("cannot write the status file " + dir + "/no/such/status.txt"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir + "/walk.script"));
  EXPECT_FALSE(outputs.Failed()) << "a run that did not start has not failed";
}

TEST(RunOutputsTest, OnlyTheFirstFailureIsTold) {
  const std::string dir = MakeTempDir();
  RunOutputs outputs;
  std::string error;
  ASSERT_TRUE(outputs.Open("/dev/full", dir + "/walk.script", true, error)) << error;
  ::testing::internal::CaptureStderr();
  outputs.StatusLine("Room:5");
  outputs.Fail("cannot write frame-000001.raw in out: No space left on device");
  outputs.StatusLine("Room:6");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(outputs.Failed());
  EXPECT_EQ(err, "roomwalk: cannot write the status file /dev/full: No space left on device\n");
  outputs.Finish(2);
  EXPECT_EQ(ReadFile(dir + "/walk.script").find("# roomwalk input"), 0u)
      << "the recording keeps what was written before the failure";
}

}  // namespace
