// The window's pure pieces: picture fit, window size, screenshot names, the
// pass schedule, mouse counts, the input recorder and the options.
#ifdef ROOMWALK_HAVE_SDL
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "hosts/script/script.h"
#include "hosts/window/between_frames.h"
#include "hosts/output/input_recorder.h"
#include "platform/mouse_motion.h"
#include "hosts/window/pass_schedule.h"
#include "hosts/window/picture_fit.h"
#include "hosts/window/screenshot.h"
#include "hosts/window/window_options.h"
#include "test_support.h"

namespace {

// Each case gives a window size and the rectangle that the picture should take in it; what the
// rectangle leaves uncovered is the border.
TEST(PictureFitTest, FillsWithTheMonitorsAspectAndLetterboxesOtherShapes) {
  struct Case {
    int W, H;
    bool Aspect;
    PictureRect Want;
  };
  // The picture is the largest rectangle of the wanted shape, centred, with fractions cut off.
  // With Aspect the shape is 4:3: 1080 rows allow 1440 columns, and (1920 - 1440) / 2 = 240
  // columns lie on the left. Without it the shape is 320:200, so 960 columns take 600 rows. A
  // window 3 wide gets 2.25 rows, cut to 2, at (1000 - 2) / 2 = 499. A width of zero gives an
  // empty rectangle.
  const Case cases[] = {
      {960, 720, true, {0, 0, 960, 720}},     // the default window: 3x of 320x240
      {320, 240, true, {0, 0, 320, 240}},
      {1920, 1080, true, {240, 0, 1440, 1080}},  // a wide desktop: bars left and right
      {960, 1000, true, {0, 140, 960, 720}},     // a tall window: bars above and below
      {961, 720, true, {0, 0, 960, 720}},        // one column too many stays black
      {960, 720, false, {0, 60, 960, 600}},      // square pixels
      {640, 400, false, {0, 0, 640, 400}},
      {1000, 750, true, {0, 0, 1000, 750}},      // a non-integer scale still fills
      {3, 1000, true, {0, 499, 3, 2}},
      {0, 720, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureRect r = FitPicture(c.W, c.H, c.Aspect);
    EXPECT_EQ(r, c.Want) << c.W << "x" << c.H << (c.Aspect ? "" : " square") << " gave " << r.X
                         << "," << r.Y << " " << r.W << "x" << r.H;
  }
}

TEST(PictureFitTest, TheDefaultWindowFitsTheDesktop) {
  EXPECT_EQ(WindowWidth(3), 960);
  EXPECT_EQ(WindowHeight(3, true), 720);
  EXPECT_EQ(WindowHeight(3, false), 600);
  // The last argument is an upper limit: 1920 by 1040 would hold scale 4, which is 1280 by 960,
  // yet the answer stays 3. Where the limit does not fit, the scale drops in whole steps, as below
  // to 2, which is 640 by 480.
  EXPECT_EQ(FittingScale(1920, 1040, true, 3), 3);
  EXPECT_EQ(FittingScale(1024, 700, true, 3), 2) << "720 rows do not fit in 700";
  EXPECT_EQ(FittingScale(1024, 700, false, 3), 3) << "600 rows do";
  EXPECT_EQ(FittingScale(900, 2000, true, 3), 2) << "960 columns do not fit in 900";
  EXPECT_EQ(FittingScale(200, 100, true, 3), 1) << "never below one";
}

TEST(PictureFitTest, PlansWholeEnlargementsAndSmoothReductions) {
  using M = ScalingMode;
  struct Case {
    int W, H;
    bool Aspect;
    ScalingMode Mode;
    // After the target come a flag for an enlargement in between, its width and height, and a flag
    // for smoothing. The two sizes are 0 when the first flag is false.
    ScalePlan Plan;
  };
  // Sharp rounds both factors up and then reduces: in 1000 by 700 the target is 933 by 700, so
  // 2.92 and 3.5 become 3 and 4, giving 960 by 800. Integer at 1920 by 1080 takes 1080 / 200 = 5
  // rows a pixel, and 4 columns, because 5 / 4 = 1.25 is nearest to 1.2. Its factor stops at 1, so
  // a 300 by 150 window gets negative offsets and the picture's edges fall outside.
  const Case cases[] = {
      // 3 columns a pixel, 3.6 rows: 4 rows a pixel, then 800 rows down to 720.
      {960, 720, true, M::Sharp, {{0, 0, 960, 720}, true, 960, 800, true}},
      {640, 480, true, M::Sharp, {{0, 0, 640, 480}, true, 640, 600, true}},
      {1000, 700, true, M::Sharp, {{33, 0, 933, 700}, true, 960, 800, true}},
      // Whole factors both ways: nearest pixel, nothing to smooth.
      {1600, 1200, true, M::Sharp, {{0, 0, 1600, 1200}, false, 0, 0, false}},
      {1280, 800, false, M::Sharp, {{0, 0, 1280, 800}, false, 0, 0, false}},
      {960, 720, true, M::Smooth, {{0, 0, 960, 720}, false, 0, 0, true}},
      // Integer: the largest whole height, the width whose pixel shape is
      // nearest to 1.2 times as tall as wide, black borders.
      {960, 720, true, M::Integer, {{0, 60, 960, 600}, false, 0, 0, false}},
      {1280, 1024, true, M::Integer, {{0, 12, 1280, 1000}, false, 0, 0, false}},
      {1920, 1080, true, M::Integer, {{320, 40, 1280, 1000}, false, 0, 0, false}},
      {1920, 1080, false, M::Integer, {{160, 40, 1600, 1000}, false, 0, 0, false}},
      {300, 150, true, M::Integer, {{-10, -25, 320, 200}, false, 0, 0, false}},
  };
  for (const Case& c : cases) {
    const ScalePlan plan = PlanScaling(c.W, c.H, c.Aspect, c.Mode);
    EXPECT_EQ(plan, c.Plan) << c.W << "x" << c.H << " mode " << static_cast<int>(c.Mode)
                            << ": target " << plan.Target.X << "," << plan.Target.Y << " "
                            << plan.Target.W << "x" << plan.Target.H << " enlarged to "
                            << plan.PreW << "x" << plan.PreH;
  }
}

TEST(ScreenshotNameTest, TakesTheFirstFreeNumberFromOne) {
  const std::string dir = MakeTempDir();
  EXPECT_EQ(NextScreenshotName(dir), "roomwalk-0001.png");
  WriteFile(dir + "/roomwalk-0001.png", "x");
  WriteFile(dir + "/roomwalk-0002.png", "x");
  WriteFile(dir + "/roomwalk-0004.png", "x");
  // A number without its leading zeros does not take the place of 0003. The gap at 3 is therefore
  // used before anything above 4.
  WriteFile(dir + "/roomwalk-3.png", "x");
  EXPECT_EQ(NextScreenshotName(dir), "roomwalk-0003.png");
  WriteFile(dir + "/roomwalk-0003.png", "x");
  // 0004 has been there from the start, so the search has to step over it rather than add one to
  // the newest name.
  EXPECT_EQ(NextScreenshotName(dir), "roomwalk-0005.png");
}

using Clock = PassSchedule::Clock;
using std::chrono::milliseconds;

TEST(PassScheduleTest, KeepsASteadyBeatAndMakesUpForALatePass) {
  // 1000 / 40 is a whole number of milliseconds, which lets the checks below compare times
  // exactly.
  PassSchedule schedule(40.0);  // 25 ms
  ASSERT_EQ(schedule.Period(), milliseconds(25));
  // All times are built by hand from this point, so the test neither sleeps nor depends on the
  // machine's speed.
  const Clock::time_point t0{};
  EXPECT_EQ(schedule.StartAt(t0), t0) << "the first pass starts at once";
  // StartAt takes the time of asking and returns when the pass should start, the later of that
  // time and the deadline. Each call also moves the deadline on, so the calls must come once a
  // pass and in order.
  EXPECT_EQ(schedule.StartAt(t0 + milliseconds(3)), t0 + milliseconds(25));
  EXPECT_EQ(schedule.StartAt(t0 + milliseconds(30)), t0 + milliseconds(50))
      << "the deadline moves by one period, not from the time of asking";
  // A pass that ran 10 ms over: the next starts at once, the one after is on
  // the beat again.
  EXPECT_EQ(schedule.StartAt(t0 + milliseconds(85)), t0 + milliseconds(85));
  // The missed deadline was 75, and the next one is 75 + 25 = 100. Counting from the late start
  // would have given 110 and shifted the beat for good.
  EXPECT_EQ(schedule.StartAt(t0 + milliseconds(90)), t0 + milliseconds(100));
}

TEST(PassScheduleTest, StartsAfreshAfterALongStall) {
  PassSchedule schedule(40.0);
  const Clock::time_point t0{};
  schedule.StartAt(t0);
  const Clock::time_point late = t0 + milliseconds(5000);
  EXPECT_EQ(schedule.StartAt(late), late);
  // After a short delay the old beat is kept, but here the deadline of 25 ms is given up and the
  // beat restarts from the late pass.
  EXPECT_EQ(schedule.StartAt(late + milliseconds(1)), late + milliseconds(25))
      << "no burst of passes to catch up the stall";
}

TEST(MouseMotionTest, TwoPixelsMakeACountAndRemaindersCarryOver) {
  MouseMotion motion;
  // Values other than zero show that Take writes both outputs even when there was no motion.
  int16_t dx = 99, dy = 99;
  motion.Take(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  // Motion adds up between reads: 3 + 4 = 7 pixels make 3 counts and leave 1, and -3 makes -1
  // count and leaves -1. Rounding towards zero treats both directions alike.
  motion.Add(3, -3);
  motion.Add(4, 0);
  motion.Take(dx, dy);
  EXPECT_EQ(dx, 3) << "7 pixels";
  EXPECT_EQ(dy, -1) << "-3 pixels, towards zero";
  motion.Add(1, -1);
  motion.Take(dx, dy);
  EXPECT_EQ(dx, 1) << "the odd pixel left over completes a count";
  EXPECT_EQ(dy, -1);
  // The remainder is 0 at this point. Without Clear the two single pixels would add up to a full
  // count.
  motion.Add(1, 0);
  motion.Clear();
  motion.Add(1, 0);
  motion.Take(dx, dy);
  EXPECT_EQ(dx, 0) << "Clear drops the remainder";
  // 200000 pixels are 100000 counts, more than int16_t holds, so each axis stops at its own limit
  // instead of wrapping round.
  motion.Add(200000, -200000);
  motion.Take(dx, dy);
  EXPECT_EQ(dx, 32767);
  EXPECT_EQ(dy, -32768);
  motion.Take(dx, dy);
  EXPECT_EQ(dx, 0) << "what lay beyond 16 bits is not paid out later";
  EXPECT_EQ(dy, 0);
}

// What the headless run would read in a pass: the script's mouse buttons
// hold from their pass on.
struct Replayed {
  std::vector<uint8_t> Bytes;
  int16_t DX = 0, DY = 0;
  uint8_t Buttons = 0;
};

// Turns a sparse script into one entry per pass, so that it can be compared with the live input.
// Entries are indexed by pass number from 1 and slot 0 stays unused. Key bytes and motion belong
// to their own pass, while the buttons are carried on until a pass sets them again.
std::vector<Replayed> Replay(const Script& script, int passes) {
  std::vector<Replayed> out(static_cast<size_t>(passes) + 1);
  uint8_t buttons = 0;
  for (int p = 1; p <= passes; ++p) {
    const auto it = script.Passes.find(p);
    if (it != script.Passes.end()) {
      out[p].Bytes = it->second.KeyBytes;
      out[p].DX = it->second.MouseDX;
      out[p].DY = it->second.MouseDY;
      // MouseButtons is optional: absent means unchanged, while a present 0 means that all were
      // released.
      if (it->second.MouseButtons) buttons = *it->second.MouseButtons;
    }
    out[p].Buttons = buttons;
  }
  return out;
}

TEST(InputRecorderTest, ARecordingReadsBackAsTheSameInputPassByPass) {
  // Slot 0 is unused here too. Pass 7 keeps its default, which is not idle: the buttons go from 4
  // to 0 and back to 4 in pass 8, so the recorder has to write a release that comes without motion
  // or keys.
  std::vector<Replayed> live(9);
  live[1] = {{0xE0, 0x48}, 0, 0, 0};
  live[2] = {{}, 5, -3, 1};
  live[3] = {{}, 0, 0, 1};  // buttons still down, no motion: nothing to write
  // Both ends of the 16-bit range must survive the trip through text.
  live[4] = {{0xE0, 0xC8, 0x1D, 0x38}, -32768, 32767, 3};
  live[5] = {{}, 0, 0, 0};
  live[6] = {{0x00, 0xFF}, 0, 1, 4};
  live[8] = {{0x01, 0x81}, 0, 0, 4};
  std::ostringstream text;
  // The recorder hands over lines without their ends and the callback adds them. It holds text by
  // reference, so text is declared first and outlives it.
  InputRecorder recorder([&text](const std::string& line) { text << line << '\n'; });
  for (int p = 1; p <= 8; ++p) {
    recorder.KeyBytes(p, live[p].Bytes);
    recorder.MouseRead(p, live[p].DX, live[p].DY, live[p].Buttons);
  }
  // Takes the number of the last pass. Idle passes leave no line, so the length of the run could
  // not be told from the input lines alone.
  recorder.Finish(8);

  std::string error;
  // The text is parsed with the recorder's own remarks in it, so those have to be valid script
  // comments.
  const std::optional<Script> script = ParseScript(text.str(), error);
  ASSERT_TRUE(script) << error << "\n" << text.str();
  const std::vector<Replayed> replayed = Replay(*script, 8);
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(replayed[p].Bytes, live[p].Bytes) << "pass " << p;
    EXPECT_EQ(replayed[p].DX, live[p].DX) << "pass " << p;
    EXPECT_EQ(replayed[p].DY, live[p].DY) << "pass " << p;
    EXPECT_EQ(replayed[p].Buttons, live[p].Buttons) << "pass " << p;
  }
  EXPECT_EQ(script->Passes.count(3), 0u) << "an idle pass writes nothing:\n" << text.str();
  EXPECT_NE(text.str().find("--frames 8 or more"), std::string::npos) << text.str();
}

TEST(InputRecorderTest, ARecordingOfKeysWithoutAccelerationSaysHowToReplayIt) {
  std::ostringstream text;
  // The second argument says whether keys accelerate. The key bytes would look the same either
  // way, so the remarks must tell the reader. No pass is fed in, which leaves just the opening and
  // closing lines.
  InputRecorder recorder([&text](const std::string& line) { text << line << '\n'; }, false);
  recorder.Finish(12);
  EXPECT_EQ(text.str(),
            "# roomwalk input: key bytes and mouse reads by pass, of keys without acceleration (--no-acceleration)\n"
            "# the run ended in pass 12: replay it headless with --no-acceleration --frames 12 or more\n");
}

// Uncapped frames: how far along the way each one is, and the limit, which
// counts across passes so that the passes add no frames of their own.
TEST(BetweenFrameClockTest, TheFractionRunsFromTheLastPassAndTheLimitSpacesTheFrames) {
  using namespace std::chrono_literals;
  const BetweenFrameClock::Clock::time_point t0{};
  // A pass takes 40 ms and frames are at least 10 ms apart. Fraction is the time since PassDrawn
  // over the pass length, held between 0 and 1: 10 / 40 = 0.25, 50 / 40 is cut to 1, and a time
  // before the pass gives 0.
  BetweenFrameClock clock(40ms, 10ms);
  clock.PassDrawn(t0 + 100ms);
  EXPECT_EQ(clock.Fraction(t0 + 100ms), 0.0);
  EXPECT_DOUBLE_EQ(clock.Fraction(t0 + 110ms), 0.25);
  EXPECT_EQ(clock.Fraction(t0 + 150ms), 1.0) << "a late pass: the frames wait at the way's end";
  EXPECT_EQ(clock.Fraction(t0 + 90ms), 0.0);
  // A true answer also books the frame and moves the next one to 110 ms, which is why asking again
  // at 105 ms is refused.
  EXPECT_TRUE(clock.FrameDue(t0 + 100ms));
  EXPECT_FALSE(clock.FrameDue(t0 + 105ms));
  clock.PassDrawn(t0 + 106ms);
  EXPECT_FALSE(clock.FrameDue(t0 + 106ms)) << "a new pass does not reset the limit";
  EXPECT_EQ(clock.NextFrame(), t0 + 110ms);
  EXPECT_TRUE(clock.FrameDue(t0 + 110ms));

  BetweenFrameClock vsync(40ms, 0ms);  // the display paces the frames
  EXPECT_TRUE(vsync.FrameDue(t0 + 1ms));
  // With no spacing, even the same instant is due twice.
  EXPECT_TRUE(vsync.FrameDue(t0 + 1ms));
}

TEST(WindowOptionsTest, ReadsEveryOption) {
  WindowOptions o;
  std::string error;
  ASSERT_TRUE(ParseWindowOptions({"--scale", "2", "--no-aspect", "--fullscreen", "--pace", "60",
                                  "--record", "r.txt", "--play", "p.txt", "--status", "s.txt"},
                                 o, error))
      << error;
  EXPECT_EQ(o.Scale, 2);
  EXPECT_FALSE(o.Aspect);
  EXPECT_TRUE(o.Fullscreen);
  EXPECT_TRUE(o.Paced);
  EXPECT_EQ(o.PaceHz, 60.0);
  EXPECT_EQ(o.RecordFile, "r.txt");
  EXPECT_EQ(o.Start.ScriptFile, "p.txt");
  EXPECT_EQ(o.StatusFile, "s.txt");

  WindowOptions d;
  ASSERT_TRUE(ParseWindowOptions({}, d, error));
  EXPECT_EQ(d.Scale, 0) << "the size is picked to fit the desktop";
  EXPECT_TRUE(d.Aspect);
  EXPECT_FALSE(d.Fullscreen);
  EXPECT_TRUE(d.Paced);
  EXPECT_EQ(d.PaceHz, 35.0);

  // Switching pacing off does not discard the rate, which is still read and stored.
  WindowOptions u;
  ASSERT_TRUE(ParseWindowOptions({"--unpaced", "--pace", "12.5"}, u, error));
  EXPECT_FALSE(u.Paced);
  EXPECT_EQ(u.PaceHz, 12.5);

  EXPECT_FALSE(d.Uncapped);
  EXPECT_EQ(d.FramesPerSecond, 0) << "the display's refresh";
  WindowOptions f;
  ASSERT_TRUE(ParseWindowOptions({"--uncapped", "--fps", "144"}, f, error)) << error;
  EXPECT_TRUE(f.Uncapped);
  EXPECT_EQ(f.FramesPerSecond, 144);
  // Settings use the option's name without dashes and go through a separate function, but must
  // reach the same fields.
  WindowOptions set;
  ASSERT_TRUE(ApplyWindowSetting("uncapped", "true", set, error)) << error;
  ASSERT_TRUE(ApplyWindowSetting("fps", "75", set, error)) << error;
  EXPECT_TRUE(set.Uncapped);
  EXPECT_EQ(set.FramesPerSecond, 75);
}

TEST(WindowOptionsTest, TheSoundIsOnAtFullVolumeUnlessTheSettingsOrTheCommandLineSayOtherwise) {
  WindowOptions d;
  std::string error;
  ASSERT_TRUE(ParseWindowOptions({}, d, error)) << error;
  EXPECT_TRUE(d.Start.Sound);
  EXPECT_EQ(d.Start.Volume, 100);
  WindowOptions set;
  ASSERT_TRUE(ApplyWindowSetting("sound", "false", set, error)) << error;
  ASSERT_TRUE(ApplyWindowSetting("volume", "35", set, error)) << error;
  EXPECT_FALSE(set.Start.Sound);
  EXPECT_EQ(set.Start.Volume, 35);
  EXPECT_FALSE(ApplyWindowSetting("volume", "120", set, error));
  EXPECT_EQ(error, "volume needs a whole number from 0 to 100 (got '120')");
  WindowOptions o;
  ASSERT_TRUE(ParseWindowOptions({"--no-sound", "--volume", "0"}, o, error)) << error;
  EXPECT_FALSE(o.Start.Sound);
  EXPECT_EQ(o.Start.Volume, 0);
}

// Repeats are settled field by field, whichever spelling they use: --scale=2 gives way to the
// later 4, and --fullscreen to its own =false. A negative option can be negated, so --no-aspect=no
// leaves Aspect on.
TEST(WindowOptionsTest, TakesValuesAfterAnEqualsSignAndTheLastOfARepeat) {
  WindowOptions o;
  std::string error;
  ASSERT_TRUE(ParseWindowOptions({"--scale=2", "--pace=60", "--record=r.txt", "--fullscreen",
                                  "--scale", "4", "--fullscreen=false", "--no-aspect=no"},
                                 o, error))
      << error;
  EXPECT_EQ(o.Scale, 4);
  EXPECT_EQ(o.PaceHz, 60.0);
  EXPECT_EQ(o.RecordFile, "r.txt");
  EXPECT_FALSE(o.Fullscreen);
  EXPECT_TRUE(o.Aspect);
}

TEST(WindowOptionsTest, RejectsBadValuesAndUnknownOptionsSayingWhatIsWanted) {
  // Each message is a part that the error must contain, and an empty one marks arguments that are
  // accepted. The word nan needs its own case because it compares false with both limits. A flag
  // takes a value only after an equals sign, so the yes behind --fullscreen is read as another
  // option.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--scale"}, "option --scale needs a whole number from 1 to 16"},
      {{"--scale", "0"}, "option --scale needs a whole number from 1 to 16 (got '0')"},
      {{"--scale=17"}, "(got '17')"},
      {{"--scale", "2x"}, "(got '2x')"},
      {{"--scale", "010"}, ""},  // accepted as ten: no octal
      {{"--pace", "0"}, "option --pace needs a number from 1 to 10000 (got '0')"},
      {{"--pace", "-35"}, "(got '-35')"},
      {{"--pace", "fast"}, "(got 'fast')"},
      {{"--pace", "nan"}, "(got 'nan')"},
      {{"--pace", "inf"}, "(got 'inf')"},
      {{"--fps", "0"}, "option --fps needs a whole number from 1 to 1000 (got '0')"},
      {{"--fps", "60.5"}, "(got '60.5')"},
      {{"--record"}, "option --record needs a file name"},
      {{"--record", ""}, "option --record needs a file name"},
      {{"--record="}, "option --record needs a file name"},
      {{"--play"}, "option --play needs a file name"},
      {{"--status"}, "option --status needs a file name"},
      {{"--fullscreen=maybe"}, "option --fullscreen takes true or false, or no value (got 'maybe')"},
      {{"--fullscreen", "yes"}, "unknown option 'yes'"},
      {{"--frames", "10"}, "unknown option '--frames'"},
      {{"--headless"}, "unknown option '--headless'"},
      {{"fullscreen"}, "unknown option 'fullscreen'"},
  };
  for (const auto& [args, message] : bad) {
    WindowOptions o;
    std::string error;
    if (message.empty()) {
      EXPECT_TRUE(ParseWindowOptions(args, o, error)) << error;
      // Reading 010 as octal would give 8, which is also in range, so the value itself has to be
      // checked.
      EXPECT_EQ(o.Scale, 10);
      continue;
    }
    EXPECT_FALSE(ParseWindowOptions(args, o, error)) << args.front();
    EXPECT_NE(error.find(message), std::string::npos) << args.front() << " gave: " << error;
  }
}

}  // namespace
#endif
