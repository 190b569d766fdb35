// ROOMWALK_PIXEL_PATH: a run drawn with the loops it names, the same frames
// as with the fastest, and a name that is none refused in one line.
#include <gtest/gtest.h>

#include <string>

#include "hosts/start/pixel_path_choice.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "test_support.h"

namespace {

TEST(PixelPathChoiceTest, TheVariableNamesTheLoops) {
  struct Case {
    const char* Asked;
    bool Chosen;
    PixelPath Path;
    const char* Error;
  };
  const bool vector = PixelPathRuns(PixelPath::Avx512Vbmi);
  const Case cases[] = {
      {nullptr, true, FastestPixelPath(), ""},
      {"", true, FastestPixelPath(), ""},
      {"portable", true, PixelPath::Portable, ""},
      {"avx512vbmi", vector, PixelPath::Avx512Vbmi,
       "ROOMWALK_PIXEL_PATH=avx512vbmi: this CPU cannot run the avx512vbmi loops"},
      {"Portable", false, PixelPath::Portable,
       "ROOMWALK_PIXEL_PATH=Portable names no pixel loops (portable or avx512vbmi)"},
      {"fastest", false, PixelPath::Portable,
       "ROOMWALK_PIXEL_PATH=fastest names no pixel loops (portable or avx512vbmi)"},
  };
  for (const Case& c : cases) {
    const std::string asked = c.Asked == nullptr ? "(unset)" : c.Asked;
    PixelPath path = c.Path == PixelPath::Portable ? PixelPath::Avx512Vbmi : PixelPath::Portable;
    std::string error;
    ASSERT_EQ(ChoosePixelPath(c.Asked, path, error), c.Chosen) << asked;
    if (c.Chosen)
      EXPECT_EQ(path, c.Path) << asked;
    else
      EXPECT_EQ(error, c.Error) << asked;
  }
}

// The choice holds for every renderer the engine makes: at each start, and
// when the screen changes its shape.
TEST(PixelPathChoiceTest, TheEngineDrawsWithTheChosenLoopsThroughStartsAndReshapes) {
  ScriptPlatform platform({}, 3);
  Engine engine(platform, BuiltInLevel(), MakeDataDir());
  engine.UsePixelPath(PixelPath::Portable);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(engine.StartUp());
    ASSERT_TRUE(engine.RunPass());
    engine.Reshape(GeometryFor(WidthForAspect(1, 16, 9), 200));
    EXPECT_EQ(StateOf(engine).renderer.Path, PixelPath::Portable) << "run " << run;
    EXPECT_EQ(StateOf(engine).betweenRenderer.Path, PixelPath::Portable) << "run " << run;
    while (engine.RunPass()) {
    }
    engine.ShutDown();
    platform.Restart({}, 3);
  }
}

TEST(PixelPathChoiceTest, APortableRunDrawsTheFramesOfTheFastest) {
  const std::string dir = MakeDataDir();
  const std::vector<std::string> args = {"--headless", "--frames", "120", "--script",
                                         std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/builtin.walk",
                                         "--detail", "2", "--dump", "last", "--out"};
  std::vector<std::string> fastest = args, portable = args;
  fastest.push_back("fastest");
  portable.push_back("portable");
  ASSERT_EQ(RunRoomwalk(fastest, dir).ExitCode, 0);
  const RunResult run = RunRoomwalk(portable, dir, "ROOMWALK_PIXEL_PATH=portable");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadFile(dir + "/portable/frame-000120.raw"), ReadFile(dir + "/fastest/frame-000120.raw"));
}

TEST(PixelPathChoiceTest, ANameThatIsNoneEndsTheStartWithAUsageError) {
  const std::string dir = MakeDataDir();
  const RunResult run = RunRoomwalk({"--headless", "--frames", "2"}, dir, "ROOMWALK_PIXEL_PATH=vector");
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err, "roomwalk: ROOMWALK_PIXEL_PATH=vector names no pixel loops (portable or avx512vbmi)\n");
}

}  // namespace
