// The keyboard handler on streams of set-1 bytes, its installation in the exit
// chain, and the emergency exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "platform/exit_chain.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "test_support.h"

namespace {

// Exit procedures are plain functions that get only the machine, so they record their run in a
// global. SetUp empties it, or one test would see the entries of another.
std::vector<std::string> Ran;  // exit procedures in the order they ran

void EarlierExitProc(Machine&) { Ran.push_back("earlier"); }

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { Ran.clear(); }

  // The machine as a fresh run finds it.
  void Restart() { m_ = Machine{platform_}; }

  // Calls the handler directly, one byte at a time, without the platform's queue of pending bytes.
  void Feed(const std::vector<uint8_t>& bytes) {
    for (uint8_t byte : bytes) KeyboardHandler(m_, byte);
  }

  FakePlatform platform_;
  Machine m_{platform_};
  // Refers to the array inside m_, so it must be declared after m_. Restart assigns to m_ in
  // place, which keeps this reference valid.
  uint8_t (&KeyDown)[129] = m_.Keyboard.KeyDown;
};

TEST_F(KeyboardTest, EachByteSetsOrClearsTheEntryOfItsLow7Bits) {
  struct Case {
    const char* What;
    std::vector<uint8_t> Bytes;
    std::vector<int> Down;  // the entries that are 1 afterwards
  };
  const Case cases[] = {
      {"a press", {0x48}, {72}},
      {"press and release", {0x48, 0xC8}, {}},
      {"a cursor key after its prefix", {0xE0, 0x48}, {72}},
      {"the prefix alone clears entry 96", {0x60, 0xE0}, {}},
      {"the prefix leaves other keys alone", {0x48, 0xE0}, {72}},
      {"a cursor key's release", {0xE0, 0x48, 0xE0, 0xC8}, {}},
      {"keypad and cursor block are one key", {0xE0, 0x4B, 0xCB}, {}},
      {"right Ctrl counts as Ctrl", {0xE0, 0x1D}, {29}},
      {"repeats keep the key down", {0x50, 0x50, 0x50}, {80}},
      {"code 7Fh is a press", {0x7F}, {127}},
      {"FFh releases 127", {0x7F, 0xFF}, {}},
      {"80h clears entry 0 only", {0x48, 0x80}, {72}},
      {"two keys", {0x4B, 0x48, 0xCB}, {72}},
  };
  for (const Case& c : cases) {
    Restart();
    Feed(c.Bytes);
    for (int code = 0; code <= 128; ++code) {
      const bool expected = std::count(c.Down.begin(), c.Down.end(), code) != 0;
      EXPECT_EQ(KeyDown[code], expected ? 1 : 0) << c.What << ", entry " << code;
    }
  }
}

// A press counts when the key was up: a held key's repeats are not presses,
// a press and its release in one delivery are one, and taking them clears them.
TEST_F(KeyboardTest, PressesCountTheTimesAKeyWentDown) {
  struct Case {
    const char* What;
    std::vector<uint8_t> Bytes;
    int Presses;  // of Tab, code 0Fh
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"a press", {0x0F}, 1},
      {"a press and its release", {0x0F, 0x8F}, 1},
      {"repeats of a held key", {0x0F, 0x0F, 0x0F}, 1},
      {"three taps", {0x0F, 0x8F, 0x0F, 0x8F, 0x0F}, 3},
      {"a release alone", {0x8F}, 0},
      {"other keys", {0x48, 0x10, 0x8E}, 0},
      {"after the prefix", {0xE0, 0x0F}, 1},
  };
  for (const Case& c : cases) {
    Restart();
    Feed(c.Bytes);
    EXPECT_EQ(TakePresses(m_.Keyboard, 0x0F), c.Presses) << c.What;
    EXPECT_EQ(TakePresses(m_.Keyboard, 0x0F), 0) << c.What << ", taken";
  }
  Restart();
  for (int i = 0; i < 300; ++i) Feed({0x0C, 0x8C});
  EXPECT_EQ(TakePresses(m_.Keyboard, 0x0C), 255) << "the count stops at 255";
}

// The host's bytes reach the handler at the delivery, in the order it has them.
TEST_F(KeyboardTest, TheDeliveryFeedsTheHostsBytesToTheHandlerInOrder) {
  // A press of Up, a press and release of Left, and Esc. Left would stay down if the bytes arrived
  // in another order.
  platform_.PendingKeyBytes = {0xE0, 0x48, 0x4B, 0xCB, 0x01};
  EXPECT_EQ(KeyDown[ScanUp], 0) << "nothing before the delivery";
  DeliverKeyBytes(m_);
  EXPECT_EQ(KeyDown[ScanUp], 1);
  EXPECT_EQ(KeyDown[ScanLeft], 0) << "the release came after the press";
  EXPECT_EQ(m_.Keyboard.QuitRequested, 1);
  EXPECT_TRUE(platform_.PendingKeyBytes.empty());
}

TEST_F(KeyboardTest, AnOverrunByteClearsEntryZeroAndNothingElse) {
  // With the keys down beforehand, a clear that touched more than entry 0 would show. By the plain
  // rule 00h would be a press of entry 0, yet it clears the entry.
  std::fill(std::begin(KeyDown), std::end(KeyDown), uint8_t{1});
  KeyDown[ScanDel] = 0;  // or the salute would end the run
  KeyboardHandler(m_, 0x00);
  EXPECT_EQ(KeyDown[0], 0);
  for (int code = 1; code <= 128; ++code) EXPECT_EQ(KeyDown[code], code == ScanDel ? 0 : 1) << code;
}

TEST_F(KeyboardTest, NoByteWritesEntry128) {
  KeyDown[128] = 1;
  // Each key is released before the next is pressed, so Ctrl, Alt and Del are never down together
  // and the run goes on.
  for (int code = 0; code < 128; ++code) {
    KeyboardHandler(m_, static_cast<uint8_t>(code));
    KeyboardHandler(m_, static_cast<uint8_t>(code | 0x80));
  }
  EXPECT_EQ(KeyDown[128], 1);
}

TEST_F(KeyboardTest, EscRaisesTheQuitRequestAndItsReleaseDoesNotLowerIt) {
  Feed({0x48});
  EXPECT_EQ(m_.Keyboard.QuitRequested, 0);
  Feed({0x01});
  EXPECT_EQ(m_.Keyboard.QuitRequested, 1);
  Feed({0x81, 0x48, 0xC8});
  EXPECT_EQ(m_.Keyboard.QuitRequested, 1);
}

TEST_F(KeyboardTest, TheQuitTestFollowsEveryByteWhileEscIsDown) {
  Feed({0x01});
  m_.Keyboard.QuitRequested = 0;  // as InitInput does
  // The handler looks at the entry of Esc after each byte, not at the byte itself. An unrelated
  // press therefore raises the request again for as long as Esc is held.
  Feed({0x48});
  EXPECT_EQ(m_.Keyboard.QuitRequested, 1) << "Esc still down";
  m_.Keyboard.QuitRequested = 0;
  Feed({0x81, 0x48});
  EXPECT_EQ(m_.Keyboard.QuitRequested, 0) << "Esc up";
}

TEST_F(KeyboardTest, InstallingClearsTheKeysTakesTheKeyboardAndJoinsTheExitChain) {
  // Starting from keys that are down makes the clearing visible.
  std::fill(std::begin(KeyDown), std::end(KeyDown), uint8_t{1});
  m_.Exit.ExitChain = EarlierExitProc;
  InstallKeyboard(m_);
  for (int code = 0; code <= 128; ++code) EXPECT_EQ(KeyDown[code], 0) << code;
  EXPECT_TRUE(platform_.KeyboardTaken);
  EXPECT_EQ(m_.Exit.ExitChain, &KeyboardExit);
  // The former head of the chain is kept here, so that KeyboardExit can hand over to it.
  EXPECT_EQ(m_.Keyboard.OldExitProc, &EarlierExitProc);
}

TEST_F(KeyboardTest, TheExitChainRestoresTheKeyboardAndGoesOn) {
  m_.Exit.ExitChain = EarlierExitProc;
  InstallKeyboard(m_);
  // Halt returns to the test: the end of the run is a state of the machine, read through
  // RunHasEnded and RunExitCode.
  Halt(m_, 0);
  EXPECT_TRUE(RunHasEnded(m_));
  EXPECT_EQ(RunExitCode(m_), 0);
  EXPECT_EQ(platform_.KeyboardRestores, 1);
  EXPECT_FALSE(platform_.KeyboardTaken);
  EXPECT_EQ(Ran, std::vector<std::string>{"earlier"});
  EXPECT_EQ(m_.Exit.ExitChain, nullptr);
}

TEST_F(KeyboardTest, ARunTimeErrorRestoresTheKeyboardToo) {
  InstallKeyboard(m_);
  ::testing::internal::CaptureStdout();
  // The last two arguments are the address that the message prints as 0000:0000.
  RunError(m_, 203, 0, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Runtime error 203 at 0000:0000.\n");
  EXPECT_TRUE(RunHasEnded(m_));
  EXPECT_EQ(RunExitCode(m_), 203);
  EXPECT_EQ(platform_.KeyboardRestores, 1);
}

TEST_F(KeyboardTest, CtrlAltDelInAnyOrderEndsTheRunAtTheThirdKey) {
  std::vector<uint8_t> keys = {ScanCtrl, ScanAlt, ScanDel};
  std::sort(keys.begin(), keys.end());
  do {
    Restart();
    Ran.clear();
    m_.Exit.ExitChain = EarlierExitProc;
    InstallKeyboard(m_);
    platform_.TextModeCalls = platform_.KeyboardRestores = 0;
    Feed({keys[0], keys[1]});
    ASSERT_EQ(platform_.TextModeCalls, 0);
    ::testing::internal::CaptureStdout();
    Feed({keys[2], ScanEsc});
    const bool ended = RunHasEnded(m_);
    EXPECT_EQ(RunExitCode(m_), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string order = std::to_string(keys[0]) + "," + std::to_string(keys[1]) + "," + std::to_string(keys[2]);
    EXPECT_TRUE(ended) << order;
    EXPECT_EQ(out, "Keep cool !\n") << order;
    EXPECT_EQ(platform_.TextModeCalls, 1) << order;
    EXPECT_EQ(platform_.KeyboardRestores, 1) << order;
    EXPECT_EQ(Ran, std::vector<std::string>{"earlier"}) << order;
    EXPECT_EQ(m_.Keyboard.QuitRequested, 0) << order << ": the byte after the exit is never seen";
  } while (std::next_permutation(keys.begin(), keys.end()));
}

TEST_F(KeyboardTest, TheCursorBlockAndRightKeysMakeTheSalute) {
  ::testing::internal::CaptureStdout();
  // The E0h bytes clear only entry 96, so right Ctrl, right Alt and the cursor block's Del fill
  // the same three entries as the plain keys.
  Feed({0xE0, 0x1D, 0xE0, 0x38, 0xE0, 0x53});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Keep cool !\n");
  EXPECT_TRUE(RunHasEnded(m_));
}

TEST_F(KeyboardTest, AKeyLetGoBeforeTheThirdDoesNotCount) {
  // Del arrives with only Alt down, because Ctrl was released just before it.
  Feed({ScanCtrl, ScanAlt, ScanCtrl | 0x80, ScanDel, ScanAlt | 0x80});
  EXPECT_EQ(platform_.TextModeCalls, 0);
  EXPECT_FALSE(RunHasEnded(m_));
}

TEST(KeyboardRunTest, CtrlAltDelEndsAHeadlessRunWithoutTheReport) {
  const std::string dir = MakeDataDir();
  WriteFile(dir + "/salute.txt", "1 press 56\n3 press 83\n5 press 29\n5 press 1\n");
  const RunResult run = RunRoomwalk({"--headless", "--script", "salute.txt", "--status", "status.txt"}, dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string tail = "Keep cool !\n";
  ASSERT_GE(run.Out.size(), tail.size()) << run.Out;
  EXPECT_EQ(run.Out.substr(run.Out.size() - tail.size()), tail) << run.Out;
  EXPECT_EQ(run.Out.find("Back to DOS"), std::string::npos) << run.Out;
  std::ifstream status(dir + "/status.txt");
  int lines = 0;
  for (std::string line; std::getline(status, line);) ++lines;
  EXPECT_EQ(lines, 5) << "the run ends in the pass of the third key";
}

}  // namespace
