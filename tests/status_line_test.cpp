#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "hosts/headless/headless_platform.h"
#include "render/render.h"
#include "shell/status_line.h"
#include "test_support.h"
#include "world/world.h"

namespace {

// The shown angle is Angle * 180 / 256, so a full turn of 256 would show as 180. 32 gives 22.5 and
// shows 22, while 96 gives 67.5 and shows 68: a half goes to the even neighbour.
TEST(StatusFieldsTest, AngleRoundsHalvesToEven) {
  const std::pair<int, int> cases[] = {{0, 0},     {1, 1},     {32, 22},   {96, 68},
                                       {128, 90},  {160, 112}, {224, 158}, {255, 179}};
  for (const auto& [angle, shown] : cases)
    EXPECT_EQ(AngleField(static_cast<uint8_t>(angle)), shown) << "Angle " << angle;
}

// With 18.2 ticks a second, one tick is 5.49 hundredths. The result is rounded, not cut: 2 ticks
// are 10.99 and show 11. A negative difference keeps its sign.
TEST(StatusFieldsTest, TimeIsHundredthsOfTheTickDifference) {
  const std::pair<int, int> cases[] = {{0, 0},   {1, 5},   {2, 11},  {3, 16},  {4, 22},
                                       {10, 55}, {18, 99}, {19, 104}, {-1, -5}};
  for (const auto& [ticks, shown] : cases) EXPECT_EQ(TimeField(ticks), shown) << ticks << " ticks";
}

TEST(StatusFieldsTest, TimeKeepsTheLowSixteenBitsOfALongPass) {
  // 6000 ticks are 32967.03 s/100: past 32767, shown as its low 16 bits.
  EXPECT_EQ(TimeField(6000), static_cast<int16_t>(32967 - 65536));
}

TEST(StatusLineTest, ComposesTheFieldsInOrder) {
  Viewer viewer;
  viewer.CurrentRoom = 10;
  viewer.PlayerX = -1200;
  viewer.PlayerY = 301;
  viewer.PlayerZ = -15;
  viewer.FallSpeed = 2;
  viewer.Angle = 32;
  viewer.Pitch = -7;
  Renderer renderer(ClassicGeometry);
  renderer.RoomsDrawn = 3;
  StatusLineState status;
  status.SpinnerIndex = 2;
  status.StatusTicks = 1;
  std::vector<uint8_t> pixels(static_cast<size_t>(ClassicColumns) * ClassicRows);
  const Frame screen{pixels.data(), ClassicColumns, ClassicRows, ClassicColumns};
  DrawStatusLine(status, viewer, renderer, 4, screen);
  EXPECT_EQ(status.StatusLine.View(), "Room:10 C:0 P:3 - X:-1200 Y:301 H:-15 G:2 A:22 V:-7 T:16 \xc4  ");
  const int textTop = ClassicGeometry.StatusRow;
  EXPECT_TRUE(std::any_of(pixels.begin() + textTop * ClassicColumns, pixels.end(), [](uint8_t p) { return p != 0; }))
      << "the line is drawn under the view";
}

// Runs the headless program and returns its status lines.
std::vector<std::string> StatusLines(const std::vector<std::string>& extra) {
  const std::string dir = MakeDataDir();
  // The status path is relative and the program runs in dir, so the file lands there.
  std::vector<std::string> args = {"--headless", "--status", "status.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  const RunResult run = RunRoomwalk(args, dir);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  std::istringstream in(ReadFile(dir + "/status.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(StatusLineTest, SpinnerTurnsOncePerPassFromTheBar) {
  const std::vector<std::string> lines = StatusLines({"--frames", "6"});
  ASSERT_EQ(lines.size(), 6u);
  const char spinner[] = {'|', '/', '-', '\\', '|', '/'};
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_GE(lines[i].size(), 3u);
    EXPECT_EQ(lines[i].substr(lines[i].size() - 4), std::string(" ") + spinner[i] + "  ") << i;
  }
}

TEST(StatusLineTest, ShowsTheStartViewerAndTheTimeOfEachPass) {
  const std::vector<std::string> lines = StatusLines({"--frames", "2", "--ticks-per-pass", "3"});
  ASSERT_EQ(lines.size(), 2u);
  // The number after P: is the count of rooms drawn. It is left open here, so a change in the
  // renderer does not break this test.
  const std::string prefix = "Room:5 C:0 P:";
  EXPECT_EQ(lines[0].substr(0, prefix.size()), prefix);
  EXPECT_NE(lines[0].find(" - X:288 Y:288 H:0 G:0 A:0 V:0 T:16 |  "), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(" T:16 /  "), std::string::npos) << lines[1];
}

}  // namespace
