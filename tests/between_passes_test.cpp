// Frames between passes: the viewer and floors taken part of the way, the
// frames drawn from them, and runs that draw them next to runs that do not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/script/script.h"
#include "platform/wrap16.h"
#include "recorded_walk.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "shell/engine_state.h"
#include "test_support.h"
#include "world/between_passes.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

TEST(BetweenPassesTest, PositionsAndAnglesGoTheShortWayRound) {
  struct Case {
    int16_t A, B;
    double T;
    int16_t Want;
  };
  const Case positions[] = {
      {100, 200, 0.0, 100},    {100, 200, 1.0, 200},       {100, 200, 0.25, 125},
      {200, 100, 0.25, 175},   {32760, -32760, 0.5, -32768},  // across the wrap: 16 units, not 65520
      {-32760, 32760, 0.25, -32764}, {0, 3, 0.5, 2},     {0, 1, 0.5, 0},  // halves to even
  };
  for (const Case& c : positions)
    EXPECT_EQ(Between16(c.A, c.B, c.T), c.Want) << c.A << " to " << c.B << " at " << c.T;

  struct AngleCase {
    uint8_t A, B;
    double T;
    uint8_t Want;
  };
  const AngleCase angles[] = {
      {10, 20, 0.5, 15}, {250, 4, 0.5, 255}, {4, 250, 0.5, 255}, {6, 250, 0.25, 3}, {250, 4, 1.0, 4}, {200, 100, 0.5, 150}, {7, 7, 0.5, 7},
  };
  for (const AngleCase& c : angles)
    EXPECT_EQ(AngleBetween(c.A, c.B, c.T), c.Want) << int(c.A) << " to " << int(c.B) << " at " << c.T;
}

// Whether v lies on the short way from a to b, no nearer a than `after`
// (the frame before it on the way).
bool OnTheWay(int16_t a, int16_t b, int16_t v, int16_t after) {
  const int32_t whole = Wrap16(b - a), part = Wrap16(v - a), before = Wrap16(after - a);
  return whole >= 0 ? (before <= part && part <= whole) : (whole <= part && part <= before);
}

// The same for angles, which wrap at a full turn.
bool AngleOnTheWay(uint8_t a, uint8_t b, uint8_t v, uint8_t after) {
  const auto turn = [a](uint8_t x) { return static_cast<int16_t>(static_cast<int8_t>(static_cast<uint8_t>(x - a))); };
  return OnTheWay(0, turn(b), turn(v), turn(after));
}

std::vector<uint8_t> Pixels(const Frame& f) { return {f.Pixels, f.Pixels + f.Height * f.Stride}; }

class BetweenPassesRunTest : public ::testing::TestWithParam<Walk> {
 protected:
  void SetUp() override { data_ = MakeDataDir(true); }
  std::string data_;
};

// A run that draws four frames a pass beside one that draws none: the same
// frames and status lines pass by pass, and every frame between shows a
// viewer and floors on the way between the two passes, further on at each.
TEST_P(BetweenPassesRunTest, FramesBetweenLeaveTheRunAsItIsAndMoveSmoothly) {
  constexpr int K = 4;
  const Walk walk = GetParam();
  ScriptPlatform cappedHost(WalkScript(walk), walk.Passes), uncappedHost(WalkScript(walk), walk.Passes);
  Engine capped(cappedHost, WalkLevel(walk), data_), uncapped(uncappedHost, WalkLevel(walk), data_);
  ASSERT_TRUE(capped.StartUp() && uncapped.StartUp());
  std::vector<uint8_t> between(uncapped.Screen().Width * uncapped.Screen().Height);
  const Frame out{between.data(), uncapped.Screen().Width, uncapped.Screen().Height, uncapped.Screen().Width};
  const ViewGeometry& g = StateOf(uncapped).renderer.Geometry;
  std::vector<uint8_t> before = Pixels(uncapped.Screen());
  int movedPasses = 0, liftPasses = 0;
  for (bool on = true; on;) {
    on = uncapped.RunPass();
    ASSERT_EQ(capped.RunPass(), on);
    SCOPED_TRACE("pass " + std::to_string(uncappedHost.Pass()));
    const std::vector<uint8_t> screen = Pixels(uncapped.Screen());
    const Viewer start = StateOf(uncapped).passStart.viewer, end = StateOf(uncapped).viewer;
    Viewer last = start;
    std::vector<int16_t> lastFloors(StateOf(uncapped).passStart.MoverFloors.begin(),
                                    StateOf(uncapped).passStart.MoverFloors.begin() + StateOf(uncapped).world.MoverCount);
    for (int k = 0; k <= K; ++k) {
      uncapped.DrawBetween(static_cast<double>(k) / K, out);
      const Viewer& v = StateOf(uncapped).betweenViewer;
      EXPECT_TRUE(OnTheWay(start.PlayerX, end.PlayerX, v.PlayerX, last.PlayerX)) << k;
      EXPECT_TRUE(OnTheWay(start.PlayerY, end.PlayerY, v.PlayerY, last.PlayerY)) << k;
      EXPECT_TRUE(OnTheWay(start.PlayerZ, end.PlayerZ, v.PlayerZ, last.PlayerZ)) << k;
      EXPECT_TRUE(OnTheWay(start.Pitch, end.Pitch, v.Pitch, last.Pitch)) << k;
      EXPECT_TRUE(AngleOnTheWay(start.Angle, end.Angle, v.Angle, last.Angle)) << k;
      EXPECT_TRUE(v.CurrentRoom == start.CurrentRoom || v.CurrentRoom == end.CurrentRoom) << k;
      for (int i = 0; i < StateOf(uncapped).world.MoverCount; ++i) {
        const int16_t floor = StateOf(uncapped).betweenWorld.Rooms[StateOf(uncapped).world.Movers[i].Room].Floor;
        EXPECT_TRUE(OnTheWay(StateOf(uncapped).passStart.MoverFloors[i], StateOf(uncapped).world.Rooms[StateOf(uncapped).world.Movers[i].Room].Floor,
                             floor, lastFloors[i]))
            << k;
        lastFloors[i] = floor;
      }
      last = v;
      // The view of the pass before under this pass's text; a pixel that
      // its view leaves alone (a few at the view's edges; most of it from
      // beyond a portal's line) shows this pass's.
      if (k == 0 && uncappedHost.Pass() > 1) {
        for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
          for (int x = 0; x < out.Width; ++x) {
            const size_t i = static_cast<size_t>(y * out.Stride + x);
            ASSERT_TRUE(between[i] == before[i] || between[i] == screen[i]) << x << "," << y;
          }
      }
      if (k == 1 && (v.PlayerX != start.PlayerX || v.PlayerY != start.PlayerY) &&
          (v.PlayerX != end.PlayerX || v.PlayerY != end.PlayerY))
        ++movedPasses;
      if (k == K - 1 && StateOf(uncapped).world.MoverCount > 0 &&
          lastFloors[0] != StateOf(uncapped).passStart.MoverFloors[0])
        ++liftPasses;
    }
    EXPECT_TRUE(between == screen) << "the frame at the pass's end is the pass's frame";
    ASSERT_TRUE(Pixels(uncapped.Screen()) == Pixels(capped.Screen())) << "the screen is a capped run's";
    before = screen;
  }
  const RunOutcome a = capped.ShutDown(), b = uncapped.ShutDown();
  EXPECT_EQ(b.ExitCode, a.ExitCode);
  EXPECT_EQ(b.ConsoleText, a.ConsoleText);
  EXPECT_EQ(uncappedHost.StatusLines, cappedHost.StatusLines);
  EXPECT_GT(movedPasses, 20) << "the walk never stood between its passes";
  if (StateOf(uncapped).world.MoverCount > 0) {
    EXPECT_GT(liftPasses, 0) << "no lift moved between passes";
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, BetweenPassesRunTest,
                         ::testing::Values(Walk{"tests/walks/builtin.walk", 240, nullptr},
                                           Walk{"tests/walks/octagon-court.walk", 300, "levels/octagon-court.level"}));

std::string FrameName(int32_t pass, int index) {
  char name[40];
  if (index < 0)
    std::snprintf(name, sizeof name, "/frame-%06d.raw", static_cast<int>(pass));
  else
    std::snprintf(name, sizeof name, "/frame-%06d-%d.raw", static_cast<int>(pass), index);
  return name;
}

// The program: the first frame of each pass is the capped run's frame, the
// status file the capped run's, the last pass has only its own frame.
TEST(BetweenPassesHeadlessTest, FramesPerPassDumpsEachPassesFramesBesideTheCappedOnes) {
  constexpr int32_t Passes = 60;
  const std::string dir = MakeDataDir(true);
  const std::vector<std::string> common = {"--headless", "--frames", std::to_string(Passes), "--script",
                                           SourcePath("tests/walks/builtin.walk"), "--dump", "all"};
  std::vector<std::string> cappedArgs = common, uncappedArgs = common;
  cappedArgs.insert(cappedArgs.end(), {"--out", "capped", "--status", "capped.txt"});
  uncappedArgs.insert(uncappedArgs.end(), {"--out", "uncapped", "--status", "uncapped.txt", "--frames-per-pass", "4"});
  const RunResult cappedRun = RunRoomwalk(cappedArgs, dir), uncappedRun = RunRoomwalk(uncappedArgs, dir);
  ASSERT_EQ(cappedRun.ExitCode, 0) << cappedRun.Err;
  ASSERT_EQ(uncappedRun.ExitCode, 0) << uncappedRun.Err;
  EXPECT_EQ(uncappedRun.Out, cappedRun.Out);
  EXPECT_EQ(ReadFile(dir + "/uncapped.txt"), ReadFile(dir + "/capped.txt"));
  int differing = 0;
  for (int32_t pass = 1; pass <= Passes; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    const std::string own = ReadFile(dir + "/capped" + FrameName(pass, -1));
    ASSERT_EQ(own.size(), 320u * 200u);
    EXPECT_EQ(ReadFile(dir + "/uncapped" + FrameName(pass, -1)), own);
    EXPECT_EQ(ReadFile(dir + "/uncapped" + FrameName(pass, 0)), own);
    for (int k = 1; k < 4; ++k) {
      const std::string path = dir + "/uncapped" + FrameName(pass, k);
      if (pass == Passes) {
        EXPECT_FALSE(std::filesystem::exists(path)) << "the last pass has no pass after it";
        continue;
      }
      const std::string frame = ReadFile(path);
      ASSERT_EQ(frame.size(), own.size());
      if (frame != own) ++differing;
    }
  }
  EXPECT_GT(differing, 60) << "the frames between show nothing of the walk";
}

TEST(BetweenPassesHeadlessTest, FramesPerPassOutsideItsRangeIsAUsageError) {
  const std::string dir = MakeDataDir(true);
  for (const char* bad : {"0", "1001", "two"}) {
    const RunResult run = RunRoomwalk({"--headless", "--frames", "2", "--frames-per-pass", bad}, dir);
    EXPECT_EQ(run.ExitCode, 2) << bad;
    EXPECT_NE(run.Err.find("--frames-per-pass"), std::string::npos) << run.Err;
  }
}

}  // namespace
