// --threads in the headless run and the window: a count from 1 to 8, or the
// default (0) that leaves the choice to the screen's detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_platform.h"
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/window_options.h"
#endif

namespace {

// Both ends of the accepted range and a value between them, shared by the headless and window
// tests. Entries must be plain decimal, since the expected count comes from std::stoi.
const char* const GoodCounts[] = {"1", "4", "8"};
// The neighbours just outside the range, a sign, a word and an empty value. 0 is refused when
// written out although Threads holds 0 by default, so the default is reached by leaving the option
// away.
const char* const BadCounts[] = {"0", "9", "-1", "two", ""};

TEST(ThreadsOptionTest, HeadlessTakesACountFromOneToEight) {
  std::string error;
  HeadlessOptions byDefault;
  ASSERT_TRUE(ParseHeadlessOptions({}, byDefault, error)) << error;
  EXPECT_EQ(byDefault.Threads, 0);
  for (const char* count : GoodCounts) {
    HeadlessOptions h;
    ASSERT_TRUE(ParseHeadlessOptions({"--threads", count}, h, error)) << error;
    EXPECT_EQ(h.Threads, std::stoi(count));
  }
  for (const char* bad : BadCounts) {
    HeadlessOptions h;
    EXPECT_FALSE(ParseHeadlessOptions({"--threads", bad}, h, error)) << bad;
    // The message has to name the option, since error is shared by all the passes of the loop.
    EXPECT_NE(error.find("--threads"), std::string::npos) << error;
  }
}

#ifdef ROOMWALK_HAVE_SDL
TEST(ThreadsOptionTest, WindowTakesACountFromOneToEight) {
  std::string error;
  WindowOptions byDefault;
  ASSERT_TRUE(ParseWindowOptions({}, byDefault, error)) << error;
  EXPECT_EQ(byDefault.Threads, 0);
  for (const char* count : GoodCounts) {
    WindowOptions w;
    // Accepted counts use the equals form here and refused ones use two arguments, so both
    // spellings are read.
    ASSERT_TRUE(ParseWindowOptions({std::string("--threads=") + count}, w, error)) << error;
    EXPECT_EQ(w.Threads, std::stoi(count));
  }
  for (const char* bad : BadCounts) {
    WindowOptions w;
    EXPECT_FALSE(ParseWindowOptions({"--threads", bad}, w, error)) << bad;
    EXPECT_NE(error.find("--threads"), std::string::npos) << error;
  }
}
#endif

}  // namespace
