// A game controller as the design's controls, tried with SDL's virtual
// joystick: the sticks walk, turn and look, A levels the view, Start quits,
// and a controller can come and go.
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fake_platform.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "world/level.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

// Drives the gamepad code through a virtual controller: a test sets an axis or button, the change
// becomes SDL events, and the events go to the controllers together with the key translator and a
// shared byte buffer. Results come out in two ways, as mouse counts taken once a pass and as key
// bytes collected since they were last asked for. The last test feeds both into the engine's own
// input code through a fake platform and checks that the viewer moves. State carries over inside a
// test, so the order of pushes, releases and reads decides what is expected.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture opens no window that could have the focus, so SDL is told to deliver controller
    // events regardless.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The device is made with no hats, so the directional pad reaches the tests as ordinary
    // buttons. The result is a device index, negative on failure.
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
    Pump();
    ASSERT_EQ(pads_.Count(), 1) << "the attached controller is taken up";
  }

  // Googletest calls this even after a failed SetUp or test body, hence the checks on stick_ and
  // device_. The controllers and the test's own handle are closed while SDL is still running.
  void TearDown() override {
    pads_.CloseAll();
    if (stick_ != nullptr) SDL_JoystickClose(stick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_Quit();
  }

  // Hands every waiting event to the controllers, as the window does.
  void Pump() {
    // Values set on a virtual joystick take effect only at SDL's next joystick update, so without
    // this call a fresh push could go unseen.
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_.OnEvent(event, keys_, bytes_);
  }

  void SetAxis(SDL_GameControllerAxis axis, int16_t value) {
    SDL_JoystickSetVirtualAxis(stick_, axis, value);
    Pump();
  }

  // Each change is pumped at once. A press and a release set without an update between them would
  // leave only the final state, and the tap would be lost.
  void SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(stick_, button, down ? 1 : 0);
    Pump();
  }

  // The controllers read with other settings: the one attached is taken
  // up again by them.
  void UseSettings(const GamepadSettings& settings) {
    // The old controllers are closed and the removal events drained before pads_ is replaced, so
    // the new object starts with the attachment that follows. The key translator and the byte
    // buffer are kept.
    pads_.CloseAll();
    SDL_JoystickClose(stick_);
    SDL_JoystickDetachVirtual(device_);
    Pump();
    pads_ = Gamepads(settings);
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    stick_ = SDL_JoystickOpen(device_);
    Pump();
    ASSERT_EQ(pads_.Count(), 1);
  }

  // Gives the bytes gathered since the last call and leaves the buffer empty, so each expectation
  // covers only what happened in between. UpdateHolds runs first to add the bytes for controls
  // whose hold has changed.
  std::vector<uint8_t> Bytes() {
    pads_.UpdateHolds(keys_, bytes_);
    std::vector<uint8_t> b;
    b.swap(bytes_);
    return b;
  }

  // Must be declared before keys_, which is built from it: members are initialised in order of
  // declaration.
  KeyBindings bindings_;
  KeyTranslator keys_{bindings_};
  Gamepads pads_;
  std::vector<uint8_t> bytes_;
  int device_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(GamepadTest, TheSticksGiveMouseCountsAndTheButtonsKeyBytes) {
  int dx = 0, dy = 0;
  pads_.TakeCounts(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0) << "a stick at rest gives nothing";

  SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: forward
  pads_.TakeCounts(dx, dy);
  EXPECT_EQ(dy, -16) << "forward is the mouse pushed away";
  SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 5000);  // inside the dead zone
  pads_.TakeCounts(dx, dy);
  EXPECT_EQ(dy, 0);
  SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // right: turns right as the mouse does
  pads_.TakeCounts(dx, dy);
  EXPECT_EQ(dx, 12);

  SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0x49})) << "the right stick up is Page Up";
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{})) << "held, nothing more";
  SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0xC9}));

  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  SetButton(SDL_CONTROLLER_BUTTON_A, false);
  SetButton(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0x4F, 0xE0, 0xCF, 0x01, 0x81})) << "A is End, Start is Esc";
}

TEST_F(GamepadTest, ALeavingControllerLetsGoOfWhatItHeld) {
  SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0x48}));
  // The handle and index are cleared as they are given up, so that TearDown does not close or
  // detach them a second time should an assertion end the test here.
  SDL_JoystickClose(stick_);
  stick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0);
  device_ = -1;
  Pump();
  EXPECT_EQ(pads_.Count(), 0);
  // The release comes from the removal alone, as the button was never let go. Without it the Up
  // key would stay down in the engine.
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0xC8}));

  device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
  stick_ = SDL_JoystickOpen(device_);
  Pump();
  EXPECT_EQ(pads_.Count(), 1) << "plugged in again";
}

TEST_F(GamepadTest, TheShouldersSidestepAndTheLeftStickRuns) {
  SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  SetButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
  SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  // Bytes follow the order of the button changes: comma, period and left Shift go down, then comma
  // comes up as 0x33 + 0x80 = 0xB3.
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0x33, 0x34, 0x2A, 0xB3}));
}

TEST_F(GamepadTest, ButtonsBoundInTheSettingsHoldTheirControls) {
  GamepadSettings settings;
  std::string error;
  ASSERT_TRUE(settings.Buttons.Bind(static_cast<int>(Control::LevelView), "X, B", error)) << error;
  ASSERT_TRUE(settings.Buttons.Bind(static_cast<int>(Control::Run), "A", error)) << error;
  ASSERT_TRUE(settings.Buttons.Bind(PadQuit, "back", error)) << error;
  // A refused name leaves the earlier binding in place: Back still quits at the end of this test.
  EXPECT_FALSE(settings.Buttons.Bind(PadQuit, "select", error));
  EXPECT_NE(error.find("'select' is not a controller button"), std::string::npos) << error;
  UseSettings(settings);

  SetButton(SDL_CONTROLLER_BUTTON_X, true);
  SetButton(SDL_CONTROLLER_BUTTON_B, true);
  SetButton(SDL_CONTROLLER_BUTTON_X, false);
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0x4F})) << "End held by two buttons, let go by neither yet";
  SetButton(SDL_CONTROLLER_BUTTON_B, false);
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  SetButton(SDL_CONTROLLER_BUTTON_START, true);
  SetButton(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0xCF, 0x2A, 0x01, 0x81}))
      << "A now runs, Start does nothing, Back quits";
}

TEST_F(GamepadTest, TheDeadZoneIsASetting) {
  const struct {
    double DeadZone;
    int16_t Axis;
    int Counts;  // forward in two passes, from the left stick pushed away
  } cases[] = {
      {0.25, -6000, 0},   // 0.18 of the travel: inside
      {0.1, -6000, 0},    // beyond a dead zone of 0.1 by 0.09 of the rest: squared, 0.14 counts a pass
      {0.1, -16384, -6},  // 0.5: 0.44 beyond, squared, of 16 counts: 3.16 a pass
      {0.0, -32768, -32}, {0.9, -29000, 0},
  };
  for (const auto& c : cases) {
    GamepadSettings settings;
    settings.DeadZone = c.DeadZone;
    UseSettings(settings);
    SetAxis(SDL_CONTROLLER_AXIS_LEFTY, c.Axis);
    int dx = 0, dy = 0, sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
      pads_.TakeCounts(dx, dy);
      sum += dy;
    }
    EXPECT_EQ(sum, c.Counts) << "dead zone " << c.DeadZone << ", axis " << c.Axis;
  }
}

// With a dead zone past the look threshold, any push beyond it looks.
TEST_F(GamepadTest, AWideDeadZoneStillLooks) {
  GamepadSettings settings;
  settings.DeadZone = 0.8;
  UseSettings(settings);
  SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, 25000);  // 0.76: inside
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{}));
  SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, 28000);  // 0.85: beyond
  EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0xE0, 0x51}));
}

// The engine's own controls, fed by the controller as the window feeds them.
class PadPlatform : public FakePlatform {
 public:
  // Both functions must be set before the engine asks for input, since calling an empty
  // std::function throws.
  std::function<void(KeyByteSink&)> Deliver;
  std::function<void(int16_t&, int16_t&)> Motion;
  void DeliverKeyBytes(KeyByteSink& handler) override { Deliver(handler); }
  void MouseReadMotion(int16_t& dx, int16_t& dy) override { Motion(dx, dy); }
};

TEST_F(GamepadTest, TheLeftStickWalksTheViewer) {
  PadPlatform platform;
  platform.Deliver = [&](KeyByteSink& handler) {
    for (uint8_t b : Bytes()) handler.KeyByte(b);
  };
  platform.Motion = [&](int16_t& dx, int16_t& dy) {
    int x = 0, y = 0;
    pads_.TakeCounts(x, y);
    dx = static_cast<int16_t>(x);
    dy = static_cast<int16_t>(y);
  };
  Machine m{platform};
  World world = BuiltInLevel();
  CompleteWallLengths(world);
  Viewer viewer = StartViewer(BuiltInLevel());
  InitInput(m);
  viewer.HeadingSin = 0;  // facing along Angle 0
  viewer.HeadingCos = 256;
  const int32_t x0 = viewer.PlayerX, y0 = viewer.PlayerY;
  // Set once and left there: a held stick sends no further events, yet must give motion in each of
  // the five passes.
  SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -20000);
  for (int pass = 0; pass < 5; ++pass) {
    DeliverKeyBytes(m);
    ReadControls(m);
    // Forward arrives as a negative dy and has to come out as a positive step.
    EXPECT_GT(m.Controls.MoveStep, 0) << "pass " << pass;
    EXPECT_EQ(m.Controls.TurnStep, 0);
    MoveViewer(world, viewer, m.Controls);
  }
  EXPECT_TRUE(viewer.PlayerX != x0 || viewer.PlayerY != y0) << "the viewer walked";
}

}  // namespace
#endif
