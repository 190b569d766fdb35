// The engine as a platform steps it: start, one pass at a time, finish; every
// end of a run comes back as a result, and runs follow one another in one
// process as if each had the process to itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "shell/engine.h"
#include "shell/main_loop.h"
#include "shell/status_line.h"
#include "test_support.h"
#include "world/level.h"

namespace fs = std::filesystem;

namespace {

// What a platform sees of one run, stepped pass by pass.
struct SteppedRun {
  bool Started = false;
  std::vector<bool> PassResults;  // RunPass's answer, pass by pass
  std::string LastStatus;
  std::vector<uint8_t> LastFrame;
  RunOutcome Outcome;
  std::string Stdout;
};

class EngineSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeDataDir();
    home_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    UsePlatform(nullptr);
    fs::current_path(home_);
  }

  // Passes until RunPass says stop, and then once more, which must do nothing.
  static SteppedRun Step(int32_t escPass, const std::string& scriptText = "") {
    std::string error;
    std::optional<Script> script = ParseScript(scriptText, error);
    EXPECT_TRUE(script) << error;
    HeadlessOptions options;
    options.Frames = escPass;
    HeadlessPlatform platform(options, script.value_or(Script{}));
    UsePlatform(&platform);
    SteppedRun run;
    ::testing::internal::CaptureStdout();
    run.Started = StartUp();
    if (run.Started) {
      for (bool more = true; more;) {
        if (run.PassResults.size() > static_cast<size_t>(escPass)) {
          ADD_FAILURE() << "the run goes on after the pass of its Esc";
          break;
        }
        more = RunPass();
        run.PassResults.push_back(more);
        run.LastStatus = StatusLineText();
        run.LastFrame.assign(FrameBuffer, FrameBuffer + FrameBufferSize);
      }
      const int32_t frames = FrameCount;
      EXPECT_FALSE(RunPass()) << "a pass after the end";
      EXPECT_EQ(FrameCount, frames) << "a pass after the end drew a frame";
    }
    run.Outcome = ShutDown();
    run.Stdout = ::testing::internal::GetCapturedStdout();
    UsePlatform(nullptr);
    return run;
  }

  std::string dir_;
  fs::path home_;
};

std::vector<bool> MoreUntil(int passes) {
  std::vector<bool> results(static_cast<size_t>(passes), true);
  results.back() = false;
  return results;
}

TEST_F(EngineSeamTest, PassesRunUntilTheQuitRequestAndTheReportComesBack) {
  const SteppedRun run = Step(4);
  ASSERT_TRUE(run.Started);
  EXPECT_EQ(run.PassResults, MoreUntil(4));
  EXPECT_EQ(run.Outcome.ExitCode, 0);
  EXPECT_EQ(run.Outcome.ConsoleText, run.Stdout) << "the console text is what was written";
  EXPECT_NE(run.Outcome.ConsoleText.find("Back to DOS\n"), std::string::npos);
  EXPECT_NE(run.Outcome.ConsoleText.find("Frames drawn = 4\n"), std::string::npos);
  EXPECT_NE(run.Outcome.ConsoleText.find(" MemAvail = 16777216 lost 0\n"), std::string::npos);
}

// A walk that turns, moves and rides the lift, twice: the second run starts
// from where the first left every subsystem, and must not notice.
TEST_F(EngineSeamTest, ASecondRunInTheSameProcessRepeatsTheFirst) {
  const std::string walk = "1 press 72\n1 press 75\n40 release 75\n90 release 72\n";
  const SteppedRun first = Step(150, walk);
  Angle = 77;  // and whatever else a caller might leave behind
  KeyDown[ScanUp] = 1;
  QuitRequested = 1;
  const SteppedRun second = Step(150, walk);
  ASSERT_TRUE(first.Started && second.Started);
  EXPECT_EQ(second.PassResults, first.PassResults);
  EXPECT_EQ(second.LastStatus, first.LastStatus);
  EXPECT_TRUE(second.LastFrame == first.LastFrame) << "the last frames differ";
  EXPECT_EQ(second.Outcome.ConsoleText, first.Outcome.ConsoleText);
  EXPECT_EQ(second.Outcome.ExitCode, 0);
}

TEST_F(EngineSeamTest, TheEmergencyExitEndsThePassWhereItHappens) {
  // Left is held from the first pass, so every full pass turns the view.
  const SteppedRun run = Step(1000, "1 press 75\n2 press 29\n2 press 56\n3 press 83\n3 press 1\n");
  ASSERT_TRUE(run.Started);
  EXPECT_EQ(run.PassResults, MoreUntil(3));
  EXPECT_EQ(run.Outcome.ExitCode, 0);
  const std::string tail = "Keep cool !\n";
  ASSERT_GE(run.Outcome.ConsoleText.size(), tail.size());
  EXPECT_EQ(run.Outcome.ConsoleText.substr(run.Outcome.ConsoleText.size() - tail.size()), tail);
  EXPECT_EQ(run.Outcome.ConsoleText.find("Back to DOS"), std::string::npos) << "no shutdown after it";
  EXPECT_EQ(QuitRequested, 0) << "the Esc after the exit is never seen";
}

TEST_F(EngineSeamTest, APassAfterTheEmergencyExitDoesNotTurn) {
  const SteppedRun held = Step(3, "1 press 75\n");
  const uint8_t angleAfterThree = Angle;
  const SteppedRun ended = Step(1000, "1 press 75\n2 press 29\n2 press 56\n3 press 83\n");
  EXPECT_EQ(held.PassResults, ended.PassResults);
  EXPECT_NE(Angle, angleAfterThree) << "the third pass's turn ran after the exit";
}

TEST_F(EngineSeamTest, ABadDataFileEndsTheStartUpAndTheNextRunStartsClean) {
  fs::rename("GAMEPAL.DAT", "GAMEPAL.OLD");
  const SteppedRun failed = Step(2);
  EXPECT_FALSE(failed.Started);
  EXPECT_EQ(failed.Outcome.ExitCode, 1);
  EXPECT_EQ(failed.Outcome.ConsoleText.find("Back to DOS"), std::string::npos);
  EXPECT_FALSE(RunPass()) << "no pass after a failed start";

  fs::rename("GAMEPAL.OLD", "GAMEPAL.DAT");
  const SteppedRun good = Step(2);
  ASSERT_TRUE(good.Started);
  EXPECT_EQ(good.Outcome.ExitCode, 0);
  EXPECT_NE(good.Outcome.ConsoleText.find(" MemAvail = 16777216 lost 0\n"), std::string::npos)
      << "the failed run's pages were not given back:\n" << good.Outcome.ConsoleText;
}

}  // namespace
