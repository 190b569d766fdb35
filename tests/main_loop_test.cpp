#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/exit_report.h"
#include "shell/main_loop.h"
#include "world/level.h"

namespace {

TEST(LiftTest, RunsBetweenItsExtremesInACycleOf320Passes) {
  ResetEngine();
  StartLifts();
  std::map<int, int> floorAtPass;
  for (int pass = 1; pass <= 404; ++pass) {
    MoveLift();
    floorAtPass[pass] = Rooms[Lifts[0].Room].Floor;
    ASSERT_GE(Rooms[Lifts[0].Room].Floor, -64);
    ASSERT_LE(Rooms[Lifts[0].Room].Floor, 96);
  }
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
  void SetUp() override {
    UsePlatform(&platform_);
    ResetEngine();
  }
  void TearDown() override { UsePlatform(nullptr); }

  std::string ReportAfter(int32_t frames, int32_t ticks) {
    for (int32_t i = 0; i < ticks; ++i) platform_.PassStarting();  // one tick per call
    FrameCount = frames;
    ::testing::internal::CaptureStdout();
    ExitReport();
    return ::testing::internal::GetCapturedStdout();
  }

  HeadlessPlatform platform_{{}, {}};
};

TEST_F(ExitReportTest, ShowsTheMeanRateWithTwoDecimals) {
  StartMem = 1000;
  GameMem = 400;
  const std::string report = ReportAfter(1000, 546);
  EXPECT_NE(report.find(" GameMem  = 400 used 600\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Frames drawn = 1000\nFrame Rate   = 33.33 /s\n"), std::string::npos)
      << report;
}

TEST_F(ExitReportTest, MemoryDifferencesMayBeNegative) {
  StartMem = 5;
  const std::string report = ReportAfter(1, 1);
  EXPECT_NE(report.find(" MemAvail = 16777216 lost -16777211\n"), std::string::npos) << report;
}

TEST_F(ExitReportTest, NoTickPassedReadsZero) {
  const std::string report = ReportAfter(1, 0);
  EXPECT_NE(report.find("Frame Rate   = 0.00 /s\n"), std::string::npos) << report;
}

}  // namespace
