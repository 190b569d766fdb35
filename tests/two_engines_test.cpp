// Two engines in one process: a recorded walk on the built-in level and one
// through Octagon Court, stepped pass by pass in turn, each give exactly the
// bytes of the same walk run alone, and those of the headless program.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/script/script.h"
#include "recorded_walk.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

const Walk BuiltInWalk{"tests/walks/builtin.walk", 240, nullptr};
const Walk OctagonWalk{"tests/walks/octagon-court.walk", 300, "levels/octagon-court.level"};

// What a run shows: every frame and status line, and how it ended.
struct Shown {
  std::vector<std::vector<uint8_t>> Frames;
  std::vector<std::string> StatusLines;
  int ExitCode = -1;
  std::string ConsoleText;
};

// An engine on the walk's level with a host that plays the walk.
class Walker {
 public:
  Walker(const Walk& walk, const std::string& dataFolder)
      : platform_(WalkScript(walk), walk.Passes), engine_(platform_, WalkLevel(walk), dataFolder) {}

  bool StartUp() { return engine_.StartUp(); }
  bool RunPass() { return engine_.RunPass(); }
  Shown ShutDown() {
    const RunOutcome outcome = engine_.ShutDown();
    return {platform_.Frames, platform_.StatusLines, outcome.ExitCode, outcome.ConsoleText};
  }

 private:
  ScriptPlatform platform_;
  Engine engine_;
};

// What the headless program shows of the walk: its frame dumps, status file
// and standard output.
Shown HeadlessRun(const Walk& walk) {
  const std::string dir = MakeDataDir(true);
  std::vector<std::string> args = {"--headless",
                                   "--frames",
                                   std::to_string(walk.Passes),
                                   "--script",
                                   SourcePath(walk.Script),
                                   "--status",
                                   "status.txt",
                                   "--dump",
                                   "all",
                                   "--out",
                                   "frames"};
  // The working directory's files, as in process, rather than the set that
  // a level's textures line names.
  if (walk.LevelFile != nullptr) args.insert(args.end(), {"--level", SourcePath(walk.LevelFile), "--data", "."});
  const RunResult run = RunRoomwalk(args, dir);
  EXPECT_EQ(run.Err, "");
  Shown shown;
  shown.ExitCode = run.ExitCode;
  shown.ConsoleText = run.Out;
  std::istringstream status(ReadFile(dir + "/status.txt"));
  for (std::string line; std::getline(status, line);) shown.StatusLines.push_back(line);
  for (int32_t pass = 1; pass <= walk.Passes; ++pass) {
    char name[32];
    std::snprintf(name, sizeof name, "/frames/frame-%06d.raw", static_cast<int>(pass));
    const std::string frame = ReadFile(dir + name);
    shown.Frames.emplace_back(frame.begin(), frame.end());
  }
  return shown;
}

void ExpectSameShown(const Shown& expected, const Shown& got, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.ExitCode, expected.ExitCode);
  EXPECT_EQ(got.ConsoleText, expected.ConsoleText);
  ASSERT_EQ(got.StatusLines.size(), expected.StatusLines.size());
  for (size_t i = 0; i < got.StatusLines.size(); ++i)
    ASSERT_EQ(got.StatusLines[i], expected.StatusLines[i]) << "pass " << i + 1;
  ASSERT_EQ(got.Frames.size(), expected.Frames.size());
  for (size_t i = 0; i < got.Frames.size(); ++i) ASSERT_TRUE(got.Frames[i] == expected.Frames[i]) << "pass " << i + 1;
}

class TwoEnginesTest : public ::testing::Test {
 protected:
  void SetUp() override { data_ = MakeDataDir(true); }

  Shown Alone(const Walk& walk) {
    Walker walker(walk, data_);
    if (walker.StartUp())
      while (walker.RunPass()) {
      }
    return walker.ShutDown();
  }

  std::string data_;
};

TEST_F(TwoEnginesTest, TwoWalksSteppedInTurnEachGiveTheBytesOfARunAlone) {
  ::testing::internal::CaptureStdout();  // both consoles write there, interleaved
  const Shown builtInAlone = Alone(BuiltInWalk);
  const Shown octagonAlone = Alone(OctagonWalk);

  Walker builtIn(BuiltInWalk, data_), octagon(OctagonWalk, data_);
  bool builtInOn = builtIn.StartUp(), octagonOn = octagon.StartUp();
  ASSERT_TRUE(builtInOn && octagonOn);
  int32_t passes = 0;
  while (builtInOn || octagonOn) {
    if (builtInOn) builtInOn = builtIn.RunPass();
    if (octagonOn) octagonOn = octagon.RunPass();
    ASSERT_LT(++passes, 1000) << "the walks do not end";
  }
  const Shown builtInBeside = builtIn.ShutDown(), octagonBeside = octagon.ShutDown();
  ::testing::internal::GetCapturedStdout();

  ASSERT_EQ(builtInAlone.ExitCode, 0) << builtInAlone.ConsoleText;
  ASSERT_EQ(builtInAlone.Frames.size(), static_cast<size_t>(BuiltInWalk.Passes));
  ASSERT_EQ(octagonAlone.Frames.size(), static_cast<size_t>(OctagonWalk.Passes));
  EXPECT_NE(builtInAlone.ConsoleText.find("Frames drawn = 240\n"), std::string::npos) << builtInAlone.ConsoleText;
  EXPECT_NE(builtInAlone.StatusLines.back(), octagonAlone.StatusLines.back()) << "two different walks";
  ExpectSameShown(builtInAlone, builtInBeside, "the built-in level's walk beside the other");
  ExpectSameShown(octagonAlone, octagonBeside, "Octagon Court's walk beside the other");
}

TEST_F(TwoEnginesTest, AWalkInProcessGivesTheBytesOfTheHeadlessProgram) {
  for (const Walk& walk : {BuiltInWalk, OctagonWalk}) {
    ::testing::internal::CaptureStdout();
    const Shown inProcess = Alone(walk);
    ::testing::internal::GetCapturedStdout();
    ExpectSameShown(HeadlessRun(walk), inProcess, walk.Script);
  }
}

}  // namespace
