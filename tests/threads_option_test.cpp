// --threads in the headless run and the window: a count from 1 to 8, or the
// default (0) that leaves the choice to the screen's detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_platform.h"
#include "hosts/window/window_options.h"

namespace {

TEST(ThreadsOptionTest, HeadlessAndWindowTakeACountFromOneToEight) {
  std::string error;
  HeadlessOptions headlessDefault;
  WindowOptions windowDefault;
  ASSERT_TRUE(ParseHeadlessOptions({}, headlessDefault, error)) << error;
  ASSERT_TRUE(ParseWindowOptions({}, windowDefault, error)) << error;
  EXPECT_EQ(headlessDefault.Threads, 0);
  EXPECT_EQ(windowDefault.Threads, 0);
  for (const char* count : {"1", "4", "8"}) {
    HeadlessOptions h;
    WindowOptions w;
    ASSERT_TRUE(ParseHeadlessOptions({"--threads", count}, h, error)) << error;
    ASSERT_TRUE(ParseWindowOptions({std::string("--threads=") + count}, w, error)) << error;
    EXPECT_EQ(h.Threads, std::stoi(count));
    EXPECT_EQ(w.Threads, std::stoi(count));
  }
  for (const char* bad : {"0", "9", "-1", "two", ""}) {
    HeadlessOptions h;
    WindowOptions w;
    EXPECT_FALSE(ParseHeadlessOptions({"--threads", bad}, h, error)) << bad;
    EXPECT_NE(error.find("--threads"), std::string::npos) << error;
    EXPECT_FALSE(ParseWindowOptions({"--threads", bad}, w, error)) << bad;
    EXPECT_NE(error.find("--threads"), std::string::npos) << error;
  }
}

}  // namespace
