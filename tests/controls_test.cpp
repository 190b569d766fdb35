// Keys and mouse mapped to the per-pass turn, move and pitch steps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "test_support.h"

namespace {

// Drives the input code without a real keyboard or mouse: a test sends scan codes and sets the
// fake platform's mouse values, calls ReadControls once for each pass, and then reads the steps
// and counts left in the machine's control state.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitInput(m_); }

  // The machine as a fresh run finds it, its input started.
  void Restart() {
    // The machine is assigned in place, so controls_ still refers to its control state afterwards.
    // The platform is kept, which lets a test set ResetAnswer or Accelerate first and have the
    // fresh machine start with it.
    m_ = Machine{platform_};
    InitInput(m_);
  }

  void Press(uint8_t key) { KeyboardHandler(m_, key); }
  // A release is the key's code with the top bit set, so 0x4F goes up as 0xCF.
  void Release(uint8_t key) { KeyboardHandler(m_, static_cast<uint8_t>(key | 0x80)); }
  // The leading :: reaches the free function; without it the name would find this member, which
  // takes no argument.
  void ReadControls() { ::ReadControls(m_); }

  FakePlatform platform_;
  // Members are initialized in the order they are declared, so platform_ must stand before the
  // machine built on it, and the machine before the reference into it.
  Machine m_{platform_};
  ControlState& controls_ = m_.Controls;
};

TEST_F(ControlsTest, AHeldKeyAcceleratesAndStopsAtOnceOnRelease) {
  Press(ScanUp);
  // One press is enough. The count grows by one at each read until the release, and with
  // acceleration the step is that count.
  for (int16_t frame = 1; frame <= 5; ++frame) {
    ReadControls();
    EXPECT_EQ(controls_.MoveStep, frame);
  }
  Release(ScanUp);
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 0);
  Press(ScanDown);
  ReadControls();
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, -2);
}

TEST_F(ControlsTest, OppositeArrowsCancelByTheirCounts) {
  Press(ScanLeft);
  Press(ScanRight);
  for (int frame = 0; frame < 4; ++frame) {
    ReadControls();
    EXPECT_EQ(controls_.TurnStep, 0);
  }
  // The step is the left count less the right count, and both go on growing while they cancel.
  // Were the counts held still instead, releasing one key would leave a smaller step for the
  // other.
  EXPECT_EQ(controls_.HoldLeft, 4);
  EXPECT_EQ(controls_.HoldRight, 4);

  Restart();
  Press(ScanLeft);
  ReadControls();
  ReadControls();
  // Left already stands at 2 when Right goes down, so the reads give 3 - 1, 4 - 2, 5 - 3 and 6 -
  // 4: a lead stays the same for as long as both keys are held.
  Press(ScanRight);
  for (int frame = 0; frame < 4; ++frame) {
    ReadControls();
    EXPECT_EQ(controls_.TurnStep, 2) << "Left went down two frames earlier";
  }
}

TEST_F(ControlsTest, PageDownRaisesAndPageUpLowersThePitchStep) {
  Press(ScanPageDown);
  ReadControls();
  ReadControls();
  EXPECT_EQ(controls_.PitchStep, 2);
  Press(ScanPageUp);
  ReadControls();
  EXPECT_EQ(controls_.PitchStep, 2) << "3 down - 1 up";
  Release(ScanPageDown);
  ReadControls();
  // The release clears the Page Down count at once while Page Up reaches 2, so the step is 0 - 2.
  EXPECT_EQ(controls_.PitchStep, -2);
  EXPECT_EQ(controls_.TurnStep, 0);
  EXPECT_EQ(controls_.MoveStep, 0);
}

TEST_F(ControlsTest, HorizontalMotionIsHalvedTowardZero) {
  const struct {
    int16_t Dx;
    int16_t Turn;
  } cases[] = {{0, 0},  {1, 0},  {-1, 0}, {2, -1},         {3, -1},        {-3, 1},
               {7, -3}, {-7, 3}, {-8, 4}, {32767, -16383}, {-32768, 16384}};
  for (const auto& c : cases) {
    platform_.MotionX = c.Dx;
    ReadControls();
    EXPECT_EQ(controls_.TurnStep, c.Turn) << "dx " << c.Dx;
  }
}

TEST_F(ControlsTest, MouseMotionAddsToTheKeys) {
  Press(ScanLeft);
  Press(ScanUp);
  ReadControls();
  ReadControls();
  ReadControls();
  platform_.MotionX = -5;
  platform_.MotionY = 4;
  ReadControls();
  // The fourth read brings each key count to 4. The horizontal -5 adds its half, 2, while the
  // vertical motion is subtracted whole: 4 - 4 here, and 5 + 10 at the next read.
  EXPECT_EQ(controls_.TurnStep, 4 + 2);
  EXPECT_EQ(controls_.MoveStep, 4 - 4) << "pulling the mouse back moves backward";
  platform_.MotionY = -10;
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 5 + 10);
}

TEST_F(ControlsTest, ButtonsBuildUpASpeedOfTheirOwn) {
  const struct {
    uint16_t Buttons;
    int16_t Speed;
  } frames[] = {
      {1, 1},     {1, 2},  {1, 3},   // left: faster
      {3, 3},     {3, 3},            // both: kept
      {5, 4},     {4, 4},  {4, 4},   // middle alone keeps the speed reached
      {0, 0},                        // none: stop
      {2, -1},    {2, -2}, {6, -3},  // right: backward
      {0x100, 0},                    // only the low byte counts
      {0x101, 1},
  };
  for (const auto& f : frames) {
    platform_.Buttons = f.Buttons;
    ReadControls();
    EXPECT_EQ(controls_.ButtonSpeed, f.Speed) << "buttons " << f.Buttons;
    EXPECT_EQ(controls_.MoveStep, f.Speed);
  }
}

TEST_F(ControlsTest, StopMoveResetsOnlyTheButtonSpeed) {
  Press(ScanUp);
  platform_.Buttons = 1;
  ReadControls();
  ReadControls();
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 6);
  StopMove(controls_);
  // The move step of 6 was 3 from the key and 3 from the button. The stop clears the button's
  // share and leaves the key count at 3, so the next read gives 4 + 1 and not 1 + 1.
  EXPECT_EQ(controls_.ButtonSpeed, 0);
  EXPECT_EQ(controls_.HoldUp, 3);
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 4 + 1);

  platform_.Buttons = 0;
  ReadControls();
  StopMove(controls_);
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 6) << "keys alone: one larger than the refused step";
}

TEST_F(ControlsTest, OnlyTheDriversOwnAnswerMeansAMouse) {
  const struct {
    uint16_t Answer;
    uint16_t Absent;
  } cases[] = {{0xFFFF, 0}, {0, 1}, {0xFFFE, 0xFFFF}, {1, 2}};
  for (const auto& c : cases) {
    platform_.ResetAnswer = c.Answer;
    ResetMouse(m_);
    EXPECT_EQ(controls_.MouseAbsent, c.Absent) << c.Answer;
  }
}

TEST_F(ControlsTest, WithoutAMouseOnlyTheKeysCount) {
  // The answer has to be set before Restart, because the mouse is asked for while the input
  // starts. The motion and button set below would change the steps if they were read.
  platform_.ResetAnswer = 0;
  Restart();
  platform_.MotionX = -40;
  platform_.MotionY = -40;
  platform_.Buttons = 1;
  Press(ScanUp);
  ReadControls();
  ReadControls();
  EXPECT_EQ(platform_.MotionReads, 0) << "the mouse is not read at all";
  EXPECT_EQ(controls_.ButtonSpeed, 0);
  EXPECT_EQ(controls_.TurnStep, 0);
  EXPECT_EQ(controls_.MoveStep, 2);
}

TEST_F(ControlsTest, ResettingTheMouseClearsWhatItGave) {
  platform_.MotionX = 9;
  platform_.MotionY = 9;
  platform_.Buttons = 7;
  ReadControls();
  ReadControls();
  ResetMouse(m_);
  EXPECT_EQ(controls_.MouseDX, 0);
  EXPECT_EQ(controls_.MouseDY, 0);
  EXPECT_EQ(controls_.MouseButtons, 0);
  EXPECT_EQ(controls_.ButtonSpeed, 0);
}

TEST_F(ControlsTest, InitInputStartsFromNothingAndClearsAnEarlierQuit) {
  Press(ScanUp);
  Press(ScanEsc);
  ReadControls();
  ReadControls();
  // The quit must really be pending here, or finding it cleared after InitInput would prove
  // nothing.
  ASSERT_EQ(m_.Keyboard.QuitRequested, 1);
  InitInput(m_);
  EXPECT_EQ(controls_.HoldUp, 0);
  EXPECT_EQ(m_.Keyboard.KeyDown[ScanUp], 0);
  EXPECT_EQ(m_.Keyboard.QuitRequested, 0);
  EXPECT_TRUE(platform_.KeyboardTaken);
  // One more read shows that the key held before the start is forgotten: if its down state had
  // survived, the count would start again at 1.
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 0);
}

TEST_F(ControlsTest, CountsWrapIn16Bits) {
  Press(ScanUp);
  // The count is set directly to reach the edge without some 32,000 reads. It goes to 32767 and
  // then wraps to -32768, which turns a forward step into a backward one.
  controls_.HoldUp = 32766;
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 32767);
  ReadControls();
  EXPECT_EQ(controls_.HoldUp, -32768);
  EXPECT_EQ(controls_.MoveStep, -32768);

  Press(ScanRight);
  controls_.HoldRight = 32767;
  ReadControls();
  EXPECT_EQ(controls_.HoldRight, -32768);
  EXPECT_EQ(controls_.TurnStep, -32768) << "0 - (-32768) wraps";
}

// Whole runs: the status line of pass n shows what the controls of pass n - 1
// did. Fields are read by their tags, e.g. " A:" for the angle (in degrees).
class ControlsRunTest : public ::testing::Test {
 protected:
  std::vector<std::string> StatusLines(const std::string& script, int frames) {
    const std::string dir = MakeDataDir();
    WriteFile(dir + "/script.txt", script);
    const RunResult run = RunRoomwalk(
        {"--headless", "--frames", std::to_string(frames), "--script", "script.txt", "--status", "status.txt"}, dir);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::vector<std::string> lines;
    std::ifstream in(dir + "/status.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines.size(), static_cast<size_t>(frames));
    return lines;
  }

  static int Field(const std::vector<std::string>& lines, size_t pass, const std::string& tag) {
    // Passes count from 1 and the vector from 0, so the range is checked before indexing. A bad
    // pass or tag is reported as a failure and gives 0, which lets the caller's remaining checks
    // run.
    if (pass < 1 || pass > lines.size()) {
      ADD_FAILURE() << "no status line for pass " << pass;
      return 0;
    }
    const std::string& line = lines[pass - 1];
    const size_t at = line.find(tag);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no" << tag << " in " << line;
      return 0;
    }
    // stoi reads a sign and digits and stops at the first other character, so the rest of the line
    // does no harm. It throws if no number follows the tag.
    return std::stoi(line.substr(at + tag.size()));
  }
};

TEST_F(ControlsRunTest, TheAngleTurnsModulo256) {
  const std::vector<std::string> lines = StatusLines(
      "1 press 77\n"  // TurnStep -1: 0 -> 255
      "2 release 77\n"
      "2 mouse -2 0 0\n"     // +1: 255 -> 0
      "3 mouse -600 0 0\n"   // +300: 0 -> 44
      "4 mouse -312 0 0\n"   // +156: 44 -> 200
      "5 mouse -112 0 0\n",  // +56: 200 -> 0
      7);
  const struct {
    size_t Pass;
    int Degrees;  // Angle * 180 / 256, rounded
  } cases[] = {{1, 0}, {2, 179}, {3, 0}, {4, 31}, {5, 141}, {6, 0}, {7, 0}};
  for (const auto& c : cases) EXPECT_EQ(Field(lines, c.Pass, " A:"), c.Degrees) << "pass " << c.Pass;
}

TEST_F(ControlsRunTest, EndHoldsThePitchAtZero) {
  const std::vector<std::string> lines = StatusLines(
      "1 press 81\n"
      "4 bytes e0 4f\n"
      "6 bytes e0 cf\n",
      8);
  const int pitch[] = {0, 1, 3, 6, 0, 0, 6, 13};
  for (size_t pass = 1; pass <= 8; ++pass) EXPECT_EQ(Field(lines, pass, " V:"), pitch[pass - 1]) << "pass " << pass;
}

TEST_F(ControlsRunTest, AWalkIntoRoom6AndAFallIntoRoom9) {
  const std::vector<std::string> lines = StatusLines(
      "1 mouse 128 0 0\n"  // face east
      "2 press 72\n"
      "16 release 72\n"
      "16 mouse 128 0 0\n"  // face south
      "17 press 72\n"
      "31 release 72\n",
      37);
  const struct {
    size_t Pass;
    int Room, X, Y, Z, Fall;
  } cases[] = {
      {3, 5, 289, 288, 0, 0},    {4, 5, 291, 288, 0, 0},    {15, 5, 379, 288, 0, 0},  {16, 6, 393, 288, 5, 0},
      {17, 6, 393, 288, 5, 0},   {18, 6, 393, 289, 5, 0},   {30, 6, 393, 379, 5, 0},  {31, 9, 393, 393, 4, 1},
      {32, 9, 393, 393, 2, 2},   {33, 9, 393, 393, -1, 3},  {34, 9, 393, 393, -5, 4}, {35, 9, 393, 393, -10, 5},
      {36, 9, 393, 393, -15, 0}, {37, 9, 393, 393, -15, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Field(lines, c.Pass, "Room:"), c.Room) << "pass " << c.Pass;
    EXPECT_EQ(Field(lines, c.Pass, " X:"), c.X) << "pass " << c.Pass;
    EXPECT_EQ(Field(lines, c.Pass, " Y:"), c.Y) << "pass " << c.Pass;
    EXPECT_EQ(Field(lines, c.Pass, " H:"), c.Z) << "pass " << c.Pass;
    EXPECT_EQ(Field(lines, c.Pass, " G:"), c.Fall) << "pass " << c.Pass;
  }
}

}  // namespace

namespace {

// The new controls: the sidestep keys, Alt turning the turn keys into
// sidesteps, Shift running, and keys without acceleration. Each case holds
// its keys down from the first pass and reads the steps of the passes given.
struct KeyCase {
  // This text also becomes the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* What;
  std::vector<uint8_t> Keys;
  bool Accelerate;
  int Passes;
  int16_t Turn, Move, Strafe;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages;
// without it a failure would show the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.What; }

class NewControlsTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NewControlsTest, GiveTheirStepsAfterThePassesHeld) {
  const KeyCase& c = GetParam();
  FakePlatform platform;
  platform.Accelerate = c.Accelerate;
  Machine m{platform};
  InitInput(m);
  // All keys go down before the first read, so their counts are equal after each pass. Alt with
  // Right and the full stop thus gives -2 - 2 = -4 after two passes.
  for (uint8_t key : c.Keys) KeyboardHandler(m, key);
  for (int pass = 0; pass < c.Passes; ++pass) ReadControls(m);
  EXPECT_EQ(m.Controls.TurnStep, c.Turn);
  EXPECT_EQ(m.Controls.MoveStep, c.Move);
  EXPECT_EQ(m.Controls.StrafeStep, c.Strafe);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NewControlsTest,
    ::testing::Values(
        KeyCase{"CommaSidestepsLeftAccelerating", {ScanComma}, true, 3, 0, 0, 3},
        KeyCase{"FullStopSidestepsRight", {ScanPeriod}, true, 4, 0, 0, -4},
        KeyCase{"BothSidestepKeysCancel", {ScanComma, ScanPeriod}, true, 5, 0, 0, 0},
        KeyCase{"AltMakesLeftASidestep", {ScanAlt, ScanLeft}, true, 3, 0, 0, 3},
        KeyCase{"AltMakesRightASidestepAddedToTheKeys", {ScanAlt, ScanRight, ScanPeriod}, true, 2, 0, 0, -4},
        KeyCase{"AltLeavesWalkingAlone", {ScanAlt, ScanUp}, true, 3, 0, 3, 0},
        KeyCase{"CtrlWithAltKeepsTheTurn", {ScanCtrl, ScanAlt, ScanLeft}, true, 3, 3, 0, 0},
        KeyCase{"ShiftDoublesTheCount", {ScanLeftShift, ScanUp, ScanLeft}, true, 3, 6, 6, 0},
        KeyCase{"RightShiftToo", {ScanRightShift, ScanComma}, true, 3, 0, 0, 6},
        KeyCase{"ShiftLeavesThePitchAlone", {ScanLeftShift, ScanPageDown}, true, 3, 0, 0, 0},
        KeyCase{"WithoutAccelerationTheTopAtOnce", {ScanUp, ScanLeft}, false, 1, TurnTopSpeed, WalkTopSpeed, 0},
        KeyCase{
            "AndNoMoreLater", {ScanDown, ScanRight, ScanComma}, false, 40, -TurnTopSpeed, -WalkTopSpeed, WalkTopSpeed},
        KeyCase{"AltSidestepsAtTheWalksTop", {ScanAlt, ScanRight}, false, 2, 0, 0, -WalkTopSpeed},
        KeyCase{"ShiftDoublesTheTop",
                {ScanLeftShift, ScanUp, ScanRight},
                false,
                1,
                -2 * TurnTopSpeed,
                2 * WalkTopSpeed,
                0}),
    [](const auto& info) { return std::string(info.param.What); });

TEST_F(ControlsTest, ShiftDoublesOnlyWhileHeldAndTheCountGoesOn) {
  Press(ScanUp);
  ReadControls();
  ReadControls();
  Press(ScanLeftShift);
  ReadControls();
  // The third read counts to 3 and doubles the result. The stored count itself is not doubled, so
  // the read after the release gives 4 and not 7.
  EXPECT_EQ(controls_.MoveStep, 6);
  Release(ScanLeftShift);
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, 4);
}

// The doubled count wraps in 16 bits, as the count itself does.
TEST_F(ControlsTest, ADoubledCountWraps) {
  Press(ScanUp);
  Press(ScanLeftShift);
  ReadControls();
  // The next read counts to 16384, still in range for 16 bits, and doubling that to 32768 wraps to
  // -32768. The wrap therefore comes from the doubling and not from the count.
  controls_.HoldUp = 16383;
  ReadControls();
  EXPECT_EQ(controls_.MoveStep, -32768);
}

TEST_F(ControlsTest, TheMouseAddsToTheStepsOfKeysWithoutAcceleration) {
  platform_.Accelerate = false;
  Restart();
  Press(ScanUp);
  platform_.MotionX = -6;
  platform_.MotionY = 2;
  ReadControls();
  // The mouse's share is added after the top speed is chosen, so the top does not limit it: 2 is
  // taken from the walk, and half of -6 turns by 3.
  EXPECT_EQ(controls_.MoveStep, WalkTopSpeed - 2);
  EXPECT_EQ(controls_.TurnStep, 3);
}

}  // namespace
