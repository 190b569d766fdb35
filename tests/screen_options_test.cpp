// The headless run's screen options: the size of the frames it dumps, and one
// line with exit code 2 for a size or shape it cannot draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Runs the program with screen options in a data directory of its own and judges it from outside,
// by exit code, output and dumped file. One parameterized suite takes sizes that must be drawn and
// compares the length of the raw dump; the other takes options that must be refused and looks at
// the error text. Both add the case's options after a fixed headless command line.
struct ScreenCase {
  std::vector<std::string> Options;
  // Width times height, as the dump holds one byte a pixel: 64000 for the default 320 x 200.
  size_t FrameBytes;
};

class ScreenSizeTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenSizeTest, TheDumpIsAFrameOfTheChosenSize) {
  const std::string dir = MakeDataDir(true);
  std::vector<std::string> args = {"--headless", "--frames", "2", "--dump", "2", "--out", "frames"};
  args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
  const RunResult run = RunRoomwalk(args, dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadFile(dir + "/frames/frame-000002.raw").size(), GetParam().FrameBytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeTest,
                         ::testing::Values(ScreenCase{{}, 320u * 200}, ScreenCase{{"--detail", "2"}, 640u * 400},
                                           ScreenCase{{"--detail", "3", "--aspect", "16:9"}, 1280u * 600},
                                           ScreenCase{{"--render", "854x400"}, 854u * 400},
                                           ScreenCase{{"--render", "1920x1080"}, 1920u * 1080}));

struct RefusedCase {
  std::vector<std::string> Options;
  const char* Says;
};

class ScreenRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ScreenRefusedTest, ARefusedScreenIsOneLineAndExitCode2) {
  const std::string dir = MakeDataDir(true);
  std::vector<std::string> args = {"--headless", "--frames", "2"};
  args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
  const RunResult run = RunRoomwalk(args, dir);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(GetParam().Says), std::string::npos) << run.Err;
  // The first line end must also be the last character, which means exactly one line. With empty
  // text both sides would be npos and match, but the search above has failed by then.
  EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Refusals, ScreenRefusedTest,
                         ::testing::Values(RefusedCase{{"--detail", "9"}, "--detail"},
                                           RefusedCase{{"--detail", "0"}, "--detail"},
                                           RefusedCase{{"--aspect", "1:1"}, "narrower than 4:3"},
                                           RefusedCase{{"--aspect", "40:9"}, "wider than 32:9"},
                                           RefusedCase{{"--aspect", "wide"}, "not a shape W:H"},
                                           RefusedCase{{"--render", "100x100"}, "the height must be 200"},
                                           RefusedCase{{"--render", "600x400"}, "the width must be 640 to"},
                                           RefusedCase{{"--render", "854x400", "--detail", "2"}, "--render"}));

}  // namespace
