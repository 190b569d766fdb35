// The engine as a platform steps it: start, one pass at a time, finish; every
// end of a run comes back as a result, and runs follow one another in one
// process as if each had the process to itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/script/script.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "shell/status_line.h"
#include "test_support.h"
#include "world/world.h"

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
  void TearDown() override { fs::current_path(home_); }

  // Passes until RunPass says stop, and then once more, which must do nothing.
  // Every run is a start of the same engine, on a fresh host.
  SteppedRun Step(int32_t escPass, const std::string& scriptText = "") {
    std::string error;
    std::optional<Script> script = ParseScript(scriptText, error);
    EXPECT_TRUE(script) << error;
    platform_.Restart(script.value_or(Script{}), escPass);
    SteppedRun run;
    ::testing::internal::CaptureStdout();
    run.Started = engine_.StartUp();
    if (run.Started) {
      for (bool more = true; more;) {
        if (run.PassResults.size() > static_cast<size_t>(escPass)) {
          ADD_FAILURE() << "the run goes on after the pass of its Esc";
          break;
        }
        more = engine_.RunPass();
        run.PassResults.push_back(more);
        run.LastStatus = StatusLineText(StateOf(engine_).status.StatusLine.View());
        run.LastFrame = StateOf(engine_).machine.Video.FrameBuffer;
      }
      const int32_t frames = StateOf(engine_).counters.FrameCount;
      EXPECT_FALSE(engine_.RunPass()) << "a pass after the end";
      EXPECT_EQ(StateOf(engine_).counters.FrameCount, frames) << "a pass after the end drew a frame";
    }
    run.Outcome = engine_.ShutDown();
    run.Stdout = ::testing::internal::GetCapturedStdout();
    return run;
  }

  std::string dir_;
  fs::path home_;
  ScriptPlatform platform_;
  Engine engine_{platform_};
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
  StateOf(engine_).viewer.Angle = 77;  // and whatever else a caller might leave behind
  StateOf(engine_).machine.Keyboard.KeyDown[ScanUp] = 1;
  StateOf(engine_).machine.Keyboard.QuitRequested = 1;
  StateOf(engine_).world.Rooms[1].Floor = 500;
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
  EXPECT_EQ(StateOf(engine_).machine.Keyboard.QuitRequested, 0) << "the Esc after the exit is never seen";
}

// A pass takes the controls read at the end of the one before. The pass of
// the emergency exit ends before it reads them: Left's third pass is counted
// only where the run goes on to its Esc, and both third frames are turned by
// the second pass's reading alone.
TEST_F(EngineSeamTest, APassAfterTheEmergencyExitDoesNotTurn) {
  const SteppedRun held = Step(3, "1 press 75\n");
  const int16_t heldPasses = StateOf(engine_).machine.Controls.HoldLeft;
  const uint8_t angleAfterThree = StateOf(engine_).viewer.Angle;
  const SteppedRun ended = Step(1000, "1 press 75\n2 press 29\n2 press 56\n3 press 83\n");
  EXPECT_EQ(held.PassResults, ended.PassResults);
  EXPECT_EQ(heldPasses, 3);
  EXPECT_EQ(StateOf(engine_).machine.Controls.HoldLeft, 2) << "the third pass read the controls after the exit";
  EXPECT_EQ(angleAfterThree, 1 + 2);
  EXPECT_EQ(StateOf(engine_).viewer.Angle, angleAfterThree);
}

// The pass steps the world before it draws: the frame shows the height of
// this pass's fall. A fall speed of -1 grows to 0, so the eye stays.
TEST_F(EngineSeamTest, APassDrawsItsFrameFromTheHeightOfItsOwnFall) {
  auto firstView = [](int16_t z, int16_t fallSpeed, int16_t& zAfter) {
    ScriptPlatform platform;
    Engine engine(platform);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(engine.StartUp());
    StateOf(engine).viewer.PlayerZ = z;
    StateOf(engine).viewer.FallSpeed = fallSpeed;
    engine.RunPass();
    engine.ShutDown();
    ::testing::internal::GetCapturedStdout();
    zAfter = StateOf(engine).viewer.PlayerZ;
    const ViewGeometry& g = StateOf(engine).renderer.Geometry;
    const std::vector<uint8_t>& pixels = platform.Frames.at(0);
    return std::vector<uint8_t>(pixels.begin() + g.ViewTop * ScreenWidth, pixels.begin() + (g.ViewBottom + 1) * ScreenWidth);
  };
  int16_t z60 = 0, z61 = 0, zFalling = 0;
  const std::vector<uint8_t> at60 = firstView(60, -1, z60);
  const std::vector<uint8_t> at61 = firstView(61, -1, z61);
  const std::vector<uint8_t> fallingFrom61 = firstView(61, 0, zFalling);
  EXPECT_EQ(z60, 60);
  EXPECT_EQ(zFalling, 60);
  EXPECT_TRUE(at60 != at61);
  EXPECT_TRUE(at60 == fallingFrom61) << "the frame was drawn before the fall";
}

TEST_F(EngineSeamTest, ABadDataFileEndsTheStartUpAndTheNextRunStartsClean) {
  fs::rename("GAMEPAL.DAT", "GAMEPAL.OLD");
  const SteppedRun failed = Step(2);
  EXPECT_FALSE(failed.Started);
  EXPECT_EQ(failed.Outcome.ExitCode, 1);
  EXPECT_EQ(failed.Outcome.ConsoleText.find("Back to DOS"), std::string::npos);
  EXPECT_FALSE(engine_.RunPass()) << "no pass after a failed start";

  fs::rename("GAMEPAL.OLD", "GAMEPAL.DAT");
  const SteppedRun good = Step(2);
  ASSERT_TRUE(good.Started);
  EXPECT_EQ(good.Outcome.ExitCode, 0);
  EXPECT_NE(good.Outcome.ConsoleText.find(" MemAvail = 16777216 lost 0\n"), std::string::npos)
      << "the failed run's pages were not given back:\n" << good.Outcome.ConsoleText;
}

}  // namespace
