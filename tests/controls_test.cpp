// Keys and mouse mapped to the per-pass turn, move and pitch steps.
#include <gtest/gtest.h>

#include <vector>

#include "fake_platform.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "shell/main_loop.h"

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePlatform(&platform_);
    ResetEngine();
    InitInput();
  }
  void TearDown() override { UsePlatform(nullptr); }

  static void Press(uint8_t key) { KeyboardHandler(key); }
  static void Release(uint8_t key) { KeyboardHandler(static_cast<uint8_t>(key | 0x80)); }

  FakePlatform platform_;
};

TEST_F(ControlsTest, AHeldKeyAcceleratesAndStopsAtOnceOnRelease) {
  Press(ScanUp);
  for (int16_t frame = 1; frame <= 5; ++frame) {
    ReadControls();
    EXPECT_EQ(MoveStep, frame);
  }
  Release(ScanUp);
  ReadControls();
  EXPECT_EQ(MoveStep, 0);
  Press(ScanDown);
  ReadControls();
  ReadControls();
  EXPECT_EQ(MoveStep, -2);
}

TEST_F(ControlsTest, OppositeArrowsCancelByTheirCounts) {
  Press(ScanLeft);
  Press(ScanRight);
  for (int frame = 0; frame < 4; ++frame) {
    ReadControls();
    EXPECT_EQ(TurnStep, 0);
  }
  EXPECT_EQ(HoldLeft, 4);
  EXPECT_EQ(HoldRight, 4);

  ResetEngine();
  InitInput();
  Press(ScanLeft);
  ReadControls();
  ReadControls();
  Press(ScanRight);
  for (int frame = 0; frame < 4; ++frame) {
    ReadControls();
    EXPECT_EQ(TurnStep, 2) << "Left went down two frames earlier";
  }
}

TEST_F(ControlsTest, PageDownRaisesAndPageUpLowersThePitchStep) {
  Press(ScanPageDown);
  ReadControls();
  ReadControls();
  EXPECT_EQ(PitchStep, 2);
  Press(ScanPageUp);
  ReadControls();
  EXPECT_EQ(PitchStep, 2) << "3 down - 1 up";
  Release(ScanPageDown);
  ReadControls();
  EXPECT_EQ(PitchStep, -2);
  EXPECT_EQ(TurnStep, 0);
  EXPECT_EQ(MoveStep, 0);
}

TEST_F(ControlsTest, HorizontalMotionIsHalvedTowardZero) {
  const struct {
    int16_t dx;
    int16_t turn;
  } cases[] = {{0, 0},   {1, 0},    {-1, 0},  {2, -1},     {3, -1},     {-3, 1},
               {7, -3},  {-7, 3},   {-8, 4},  {32767, -16383}, {-32768, 16384}};
  for (const auto& c : cases) {
    platform_.MotionX = c.dx;
    ReadControls();
    EXPECT_EQ(TurnStep, c.turn) << "dx " << c.dx;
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
  EXPECT_EQ(TurnStep, 4 + 2);
  EXPECT_EQ(MoveStep, 4 - 4) << "pulling the mouse back moves backward";
  platform_.MotionY = -10;
  ReadControls();
  EXPECT_EQ(MoveStep, 5 + 10);
}

TEST_F(ControlsTest, ButtonsBuildUpASpeedOfTheirOwn) {
  const struct {
    uint16_t buttons;
    int16_t speed;
  } frames[] = {
      {1, 1},  {1, 2},  {1, 3},       // left: faster
      {3, 3},  {3, 3},                // both: kept
      {5, 4},  {4, 4},  {4, 4},       // middle alone keeps the speed reached
      {0, 0},                         // none: stop
      {2, -1}, {2, -2}, {6, -3},      // right: backward
      {0x100, 0},                     // only the low byte counts
      {0x101, 1},
  };
  for (const auto& f : frames) {
    platform_.Buttons = f.buttons;
    ReadControls();
    EXPECT_EQ(ButtonSpeed, f.speed) << "buttons " << f.buttons;
    EXPECT_EQ(MoveStep, f.speed);
  }
}

TEST_F(ControlsTest, StopMoveResetsOnlyTheButtonSpeed) {
  Press(ScanUp);
  platform_.Buttons = 1;
  ReadControls();
  ReadControls();
  ReadControls();
  EXPECT_EQ(MoveStep, 6);
  StopMove();
  EXPECT_EQ(ButtonSpeed, 0);
  EXPECT_EQ(HoldUp, 3);
  ReadControls();
  EXPECT_EQ(MoveStep, 4 + 1);

  platform_.Buttons = 0;
  ReadControls();
  StopMove();
  ReadControls();
  EXPECT_EQ(MoveStep, 6) << "keys alone: one larger than the refused step";
}

TEST_F(ControlsTest, OnlyTheDriversOwnAnswerMeansAMouse) {
  const struct {
    uint16_t answer;
    uint16_t absent;
  } cases[] = {{0xFFFF, 0}, {0, 1}, {0xFFFE, 0xFFFF}, {1, 2}};
  for (const auto& c : cases) {
    platform_.ResetAnswer = c.answer;
    ResetMouse();
    EXPECT_EQ(MouseAbsent, c.absent) << c.answer;
  }
}

TEST_F(ControlsTest, WithoutAMouseOnlyTheKeysCount) {
  platform_.ResetAnswer = 0;
  ResetEngine();
  InitInput();
  platform_.MotionX = -40;
  platform_.MotionY = -40;
  platform_.Buttons = 1;
  Press(ScanUp);
  ReadControls();
  ReadControls();
  EXPECT_EQ(platform_.MotionReads, 0) << "the mouse is not read at all";
  EXPECT_EQ(ButtonSpeed, 0);
  EXPECT_EQ(TurnStep, 0);
  EXPECT_EQ(MoveStep, 2);
}

TEST_F(ControlsTest, ResettingTheMouseClearsWhatItGave) {
  platform_.MotionX = 9;
  platform_.MotionY = 9;
  platform_.Buttons = 7;
  ReadControls();
  ReadControls();
  ResetMouse();
  EXPECT_EQ(MouseDX, 0);
  EXPECT_EQ(MouseDY, 0);
  EXPECT_EQ(MouseButtons, 0);
  EXPECT_EQ(ButtonSpeed, 0);
}

TEST_F(ControlsTest, InitInputStartsFromNothingAndClearsAnEarlierQuit) {
  Press(ScanUp);
  Press(ScanEsc);
  ReadControls();
  ReadControls();
  ASSERT_EQ(QuitRequested, 1);
  InitInput();
  EXPECT_EQ(HoldUp, 0);
  EXPECT_EQ(KeyDown[ScanUp], 0);
  EXPECT_EQ(QuitRequested, 0);
  EXPECT_TRUE(platform_.KeyboardTaken);
  ReadControls();
  EXPECT_EQ(MoveStep, 0);
}

TEST_F(ControlsTest, CountsWrapIn16Bits) {
  Press(ScanUp);
  HoldUp = 32766;
  ReadControls();
  EXPECT_EQ(MoveStep, 32767);
  ReadControls();
  EXPECT_EQ(HoldUp, -32768);
  EXPECT_EQ(MoveStep, -32768);

  Press(ScanRight);
  HoldRight = 32767;
  ReadControls();
  EXPECT_EQ(HoldRight, -32768);
  EXPECT_EQ(TurnStep, -32768) << "0 - (-32768) wraps";
}

}  // namespace
