#include <gtest/gtest.h>

#include "hosts/headless/headless_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "shell/exit_report.h"
#include "world/world.h"
#include "world/level.h"

namespace {

TEST(LiftTest, RunsBetweenItsExtremesInACycleOf320Passes) {
  World world = BuiltInLevel();
  StartMovers(world);
  // A reference, so it shows each move that MoveMovers makes in the world.
  const int16_t& floor = world.Rooms[world.Movers[0].Room].Floor;
  std::map<int, int> floorAtPass;
  for (int pass = 1; pass <= 404; ++pass) {
    MoveMovers(world);
    floorAtPass[pass] = floor;
    ASSERT_GE(floor, -64);
    ASSERT_LE(floor, 96);
  }
  // From 19 at pass 1, 83 steps down reach -64 at pass 84; 160 up reach 96 at pass 244, and 160
  // down end at pass 404.
  EXPECT_EQ(floorAtPass[1], 19);
  EXPECT_EQ(floorAtPass[84], -64);
  EXPECT_EQ(floorAtPass[85], -63);
  EXPECT_EQ(floorAtPass[244], 96);
  EXPECT_EQ(floorAtPass[245], 95);
  EXPECT_EQ(floorAtPass[404], -64);
  EXPECT_EQ(floorAtPass[83], -63) << "each extreme is drawn in one frame only";
}

class ExitReportTest : public ::testing::Test {
 protected:
  std::string ReportAfter(int32_t frames, int32_t ticks) {
    for (int32_t i = 0; i < ticks; ++i) platform_.PassStarting();  // one tick per call
    StateOf(engine_).counters.FrameCount = frames;
    ::testing::internal::CaptureStdout();
    ExitReport(StateOf(engine_).machine, StateOf(engine_).counters);
    return ::testing::internal::GetCapturedStdout();
  }

  // Declared before engine_, whose initializer uses it.
  HeadlessPlatform platform_{{}, {}};
  Engine engine_{platform_};
};

TEST_F(ExitReportTest, ShowsTheMeanRateWithTwoDecimals) {
  StateOf(engine_).counters.StartMem = 1000;
  StateOf(engine_).counters.GameMem = 400;
  const std::string report = ReportAfter(1000, 546);
  EXPECT_NE(report.find(" GameMem  = 400 used 600\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Frames drawn = 1000\nFrame Rate   = 33.33 /s\n"), std::string::npos)
      << report;
}

TEST_F(ExitReportTest, MemoryDifferencesMayBeNegative) {
  StateOf(engine_).counters.StartMem = 5;
  const std::string report = ReportAfter(1, 1);
  EXPECT_NE(report.find(" MemAvail = 16777216 lost -16777211\n"), std::string::npos) << report;
}

// With no ticks there is no time to divide by, so the rate must print as 0.00.
TEST_F(ExitReportTest, NoTickPassedReadsZero) {
  const std::string report = ReportAfter(1, 0);
  EXPECT_NE(report.find("Frame Rate   = 0.00 /s\n"), std::string::npos) << report;
}

}  // namespace
