// The window's settings file: reading it line by line, the settings under
// the command line, and writing back what the player changed.
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "hosts/window/window_options.h"
#include "test_support.h"

namespace {

TEST(SettingsFileTest, ReadsNameValueLinesAndNamesEachBadLine) {
  const SettingsText read = ParseSettings(
      "# a comment\n"
      "; another\n"
      "\n"
      "scale = 3\n"
      "scaling=integer   # sharp pixels\n"
      "   fullscreen = true\n"  // indented: a setting, not more of the value above
      "this is no setting\n"
      "forward = Up, W ; and W\n"
      "[window]\n"
      "pace = 60\n"
      "also bad\n"
      "position = -10,20\n");
  std::vector<std::string> got;
  for (const Setting& s : read.Settings) got.push_back(std::to_string(s.Line) + " " + s.Name + "=" + s.Value);
  EXPECT_EQ(got, (std::vector<std::string>{"4 scale=3", "5 scaling=integer", "6 fullscreen=true", "8 forward=Up, W",
                                           "10 pace=60", "12 position=-10,20"}));
  std::vector<int> bad;
  for (const SettingProblem& p : read.Problems) bad.push_back(p.Line);
  EXPECT_EQ(bad, (std::vector<int>{7, 9, 11}));
}

TEST(SettingsFileTest, ALineTooLongIsOneBadLine) {
  const SettingsText read = ParseSettings("level = " + std::string(500, 'x') + "\nscale = 2\nnonsense\n");
  ASSERT_EQ(read.Settings.size(), 1u) << "not cut to a shorter value";
  EXPECT_EQ(read.Settings[0].Name, "scale");
  EXPECT_EQ(read.Settings[0].Line, 2);
  ASSERT_EQ(read.Problems.size(), 2u);
  EXPECT_EQ(read.Problems[0].Line, 1);
  EXPECT_NE(read.Problems[0].Message.find("too long"), std::string::npos);
  EXPECT_EQ(read.Problems[1].Line, 3);
}

TEST(SettingsFileTest, AnUpdateKeepsThePlayersLinesAndReplacesTheFileWhole) {
  const std::string dir = MakeTempDir();
  const std::string path = dir + "/deep/folder/roomwalk.conf";
  std::string error;
  ASSERT_TRUE(UpdateSettingsFile(path, {{"fullscreen", "true"}}, error)) << error;
  EXPECT_EQ(ReadFile(path), "fullscreen = true\n");

  WriteFile(path,
            "# my settings\n"
            "scale = 3   # big\n"
            "fullscreen = true\n"
            "forward = I\n"
            "fullscreen = true\n");
  ASSERT_TRUE(UpdateSettingsFile(path, {{"fullscreen", "false"}, {"scale", std::nullopt}, {"size", "800x600"}}, error))
      << error;
  EXPECT_EQ(ReadFile(path),
            "# my settings\n"
            "fullscreen = false\n"
            "forward = I\n"
            "size = 800x600\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir + "/deep/folder")) ++files;
  EXPECT_EQ(files, 1) << "no temporary is left";

  EXPECT_FALSE(UpdateSettingsFile(dir + "/deep/folder/roomwalk.conf/x", {{"scale", "2"}}, error));
  EXPECT_NE(error, "");
}

TEST(WindowSettingsTest, TheFileSetsOptionsAndTheCommandLineWins) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/s.conf",
            "scale = 2\n"
            "fullscreen = true\n"
            "pace = 0\n"  // out of range: warned, the rest counts
            "wings = 3\n"
            "record = rec.txt\n"  // command line only
            "scaling = smooth\n"
            "position = 10,20\n"
            "forward = Up, Upp\n");
  WindowOptions o;
  std::string error;
  std::ostringstream warnings;
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/s.conf", "--fullscreen=false", "--pace=50"}, o, error, warnings))
      << error;
  EXPECT_EQ(o.Scale, 2);
  EXPECT_FALSE(o.Fullscreen) << "the command line wins";
  EXPECT_EQ(o.PaceHz, 50.0);
  EXPECT_EQ(o.Scaling, ScalingMode::Smooth);
  EXPECT_TRUE(o.Positioned);
  EXPECT_EQ(o.X, 10);
  EXPECT_EQ(o.Y, 20);
  EXPECT_EQ(o.RecordFile, "");
  EXPECT_EQ(o.SettingsPath, dir + "/s.conf");
  const std::string f = "roomwalk: " + dir + "/s.conf:";
  EXPECT_EQ(warnings.str(), f + "3: pace needs a number from 1 to 10000 (got '0')\n" + f +
                                "4: unknown setting 'wings'\n" + f + "5: 'record' is given on the command line only\n" +
                                f +
                                "8: forward needs SDL key names like Up, W (got 'Up, Upp': 'Upp'"
                                " is not a key name)\n");

  WindowOptions none;
  std::ostringstream quiet;
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/s.conf", "--no-config"}, none, error, quiet));
  EXPECT_EQ(none.Scale, 0);
  EXPECT_EQ(none.SettingsPath, "") << "--no-config neither reads nor writes";
  EXPECT_EQ(quiet.str(), "");
}

// The controls' settings: acceleration, the sidestep and run keys, the
// controller's buttons and dead zone.
TEST(WindowSettingsTest, TheControlsSettingsAndTheirBadValues) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/c.conf",
            "acceleration = false\n"
            "strafe-left = Q, Comma\n"
            "run = Left Shift\n"
            "gamepad-deadzone = 0.1\n"
            "gamepad-level-view = X\n"
            "gamepad-quit = back\n"
            "gamepad-deadzone = 0.95\n"
            "gamepad-run = trigger\n");
  WindowOptions o;
  std::string error;
  std::ostringstream warnings;
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/c.conf"}, o, error, warnings)) << error;
  EXPECT_FALSE(o.Start.KeysAccelerate);
  EXPECT_EQ(o.Keys.ControlOf(SDL_SCANCODE_Q), static_cast<int>(Control::StrafeLeft));
  // The run setting names Left Shift only, so Right Shift is left without a control, which
  // ControlOf reports as -1. The same holds below for the controller buttons A and Start.
  EXPECT_EQ(o.Keys.ControlOf(SDL_SCANCODE_RSHIFT), -1);
  EXPECT_EQ(o.Pad.DeadZone, 0.1);
  EXPECT_EQ(o.Pad.Buttons.SlotOf(SDL_CONTROLLER_BUTTON_X), static_cast<int>(Control::LevelView));
  EXPECT_EQ(o.Pad.Buttons.SlotOf(SDL_CONTROLLER_BUTTON_A), -1);
  EXPECT_EQ(o.Pad.Buttons.SlotOf(SDL_CONTROLLER_BUTTON_BACK), PadQuit);
  EXPECT_EQ(o.Pad.Buttons.SlotOf(SDL_CONTROLLER_BUTTON_START), -1);
  const std::string f = "roomwalk: " + dir + "/c.conf:";
  EXPECT_EQ(warnings.str(), f + "7: gamepad-deadzone needs a number from 0 to 0.9 (got '0.95')\n" + f +
                                "8: gamepad-run needs SDL controller button names like a, dpup (got 'trigger':"
                                " 'trigger' is not a controller button (a, b, x, y, back, start, leftstick,"
                                " rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright))\n");

  WindowOptions c;
  // The bare flag means true and overrides the file's false.
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/c.conf", "--acceleration"}, c, error, warnings));
  EXPECT_TRUE(c.Start.KeysAccelerate) << "the command line wins";
  WindowOptions n;
  ASSERT_TRUE(ParseWindowOptions({"--no-acceleration"}, n, error)) << error;
  EXPECT_FALSE(n.Start.KeysAccelerate);
  // Acceleration is on by default, so the false values above really came from the file and the
  // flag.
  EXPECT_TRUE(WindowOptions{}.Start.KeysAccelerate);
}

TEST(WindowSettingsTest, AScaleAndASizeTakeEachOthersPlace) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/s.conf", "scale = 2\nsize = 800x600\n");
  WindowOptions o;
  std::string error;
  std::ostringstream warnings;
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/s.conf"}, o, error, warnings)) << error;
  EXPECT_EQ(o.Scale, 0);
  EXPECT_EQ(o.Width, 800);
  EXPECT_EQ(o.Height, 600);
  // The command line comes after the file, so here the scale is the later one and clears the
  // file's width.
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/s.conf", "--scale=3"}, o, error, warnings));
  EXPECT_EQ(o.Scale, 3);
  EXPECT_EQ(o.Width, 0);
  // 300x200 is well formed and refused for its numbers; the others have one or three numbers where
  // two are needed.
  for (const char* bad : {"--size=300x200", "--size=800", "--size=800x600x2", "--position=1"}) {
    WindowOptions b;
    EXPECT_FALSE(ParseWindowOptions({bad}, b, error)) << bad;
  }
}

TEST(WindowSettingsTest, TheDefaultFileIsInTheConfigFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because setenv may make the pointer from getenv invalid. After this, saved
  // only tells whether the variable was set at all.
  const std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/somewhere/config/roomwalk/roomwalk.conf");
  // A relative path does not count, so the default falls back to .config under HOME. That part is
  // skipped when HOME is unset or not absolute.
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    EXPECT_EQ(DefaultSettingsPath(), std::string(home) + "/.config/roomwalk/roomwalk.conf");
  }
  // Set to empty and not set are different states, so the variable is removed again if it was not
  // there. The checks above are EXPECT, not ASSERT, so a failure still gets this far.
  if (saved)
    setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
#endif
