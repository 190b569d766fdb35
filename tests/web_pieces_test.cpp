// The web page's parameters and its pacing from animation frames.
#include <gtest/gtest.h>

#include "hosts/web/pass_pacer.h"
#include "hosts/web/web_options.h"

namespace {

TEST(WebParameters, ReadAsTheHeadlessOptionsOfTheSameName) {
  struct Case {
    const char* Name;
    const char* Value;
    bool Taken;
  };
  const Case cases[] = {
      {"frames", "400", true},
      {"frames", "1", true},
      {"frames", "0", false},
      {"frames", "-3", false},
      {"frames", "12x", false},
      {"frames", "", false},
      {"frames", "99999999999", false},
      {"ticks-per-pass", "0", true},
      {"ticks-per-pass", "-1", false},
      {"script", "scripts/walk.script", true},
      {"script", "", false},
      {"level", "levels/a.level", true},
      {"dump", "all", false},
      {"Frames", "4", false},
  };
  for (const Case& c : cases) {
    WebRunOptions options;
    std::string error;
    EXPECT_EQ(TakeWebParameter(c.Name, c.Value, options, error), c.Taken) << c.Name << "=" << c.Value;
    EXPECT_EQ(error.empty(), c.Taken) << error;
  }
}

// As the settings file's "acceleration = false"; not a test parameter.
TEST(WebParameters, AccelerationTakesAFlagsValues) {
  for (const auto& [value, accelerate] : {std::pair{"0", false}, std::pair{"false", false}, std::pair{"off", false},
                                          std::pair{"1", true}, std::pair{"yes", true}}) {
    WebRunOptions options;
    options.Start.KeysAccelerate = !accelerate;
    std::string error;
    ASSERT_TRUE(TakeWebParameter("acceleration", value, options, error)) << value << ": " << error;
    EXPECT_EQ(options.Start.KeysAccelerate, accelerate) << value;
    EXPECT_FALSE(options.TestRun);
  }
  WebRunOptions options;
  std::string error;
  EXPECT_FALSE(TakeWebParameter("acceleration", "slow", options, error));
  EXPECT_EQ(error, "the parameter acceleration needs 1 or 0 (true or false, on or off, yes or no) (got 'slow')");
}

TEST(WebParameters, TestParametersMakeATestRunAndALevelAloneDoesNot) {
  WebRunOptions level;
  std::string error;
  ASSERT_TRUE(TakeWebParameter("level", "levels/a.level", level, error));
  EXPECT_FALSE(level.TestRun);
  for (const char* name : {"frames", "ticks-per-pass", "script"}) {
    WebRunOptions options;
    ASSERT_TRUE(TakeWebParameter(name, "5", options, error));
    EXPECT_TRUE(options.TestRun) << name;
  }
  WebRunOptions walk;
  ASSERT_TRUE(TakeWebParameter("frames", "400", walk, error));
  ASSERT_TRUE(TakeWebParameter("ticks-per-pass", "3", walk, error));
  EXPECT_EQ(walk.Frames, 400);
  EXPECT_EQ(walk.TicksPerPass, 3u);
}

TEST(WebPacing, ThirtyFivePassesASecondFromSixtyFramesASecond) {
  PassPacer pacer(35);
  int passes = 0;
  for (int frame = 0; frame < 600; ++frame) passes += pacer.PassesDue(1000.0 + frame * 1000.0 / 60);
  EXPECT_EQ(passes, 350);  // ten seconds: one pass at the start, then one per 1/35 s
}

TEST(WebPacing, ALateFrameIsMadeUpAndAStallStartsAfresh) {
  PassPacer pacer(35);
  EXPECT_EQ(pacer.PassesDue(0), 1);
  EXPECT_EQ(pacer.PassesDue(10), 0);
  EXPECT_EQ(pacer.PassesDue(100), 3);   // passes 2 to 4 were due at 28.6, 57.1 and 85.7 ms
  EXPECT_EQ(pacer.PassesDue(5000), 1);  // a hidden tab: no burst of 140 passes
  EXPECT_EQ(pacer.PassesDue(5020), 0);
  EXPECT_EQ(pacer.PassesDue(5030), 1);
  pacer.Restart();
  EXPECT_EQ(pacer.PassesDue(5031), 1);
}

// The frames between passes count from the time the last pass was due, not
// from the animation frame that ran it late.
TEST(WebPacing, TheFractionSinceTheLastPassRunsFromItsDueTime) {
  PassPacer pacer(40);  // 25 ms a pass
  EXPECT_EQ(pacer.FractionSinceLastPass(0), 1) << "before any pass, the world as it stands";
  ASSERT_EQ(pacer.PassesDue(1000), 1);
  EXPECT_EQ(pacer.FractionSinceLastPass(1000), 0);
  EXPECT_DOUBLE_EQ(pacer.FractionSinceLastPass(1010), 0.4);
  EXPECT_EQ(pacer.FractionSinceLastPass(1030), 1) << "the next pass is late: the frames wait at its end";
  ASSERT_EQ(pacer.PassesDue(1060), 2);  // passes due at 1025 and 1050
  EXPECT_DOUBLE_EQ(pacer.FractionSinceLastPass(1060), 0.4);
}

}  // namespace
