// Keys bound to the design's controls reach the keyboard handler as the
// controls' own keys.
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/key_bindings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Event {
  SDL_Scancode Key;
  bool Pressed;
};

// Each call starts a new translator, so no key is still held from an earlier call. Key appends its
// bytes to the output, which keeps the bytes of successive events in order.
Bytes Translate(const KeyBindings& bindings, const std::vector<Event>& events) {
  KeyTranslator keys(bindings);
  Bytes out;
  for (const Event& e : events) keys.Key(e.Key, e.Pressed, out);
  return out;
}

TEST(KeyBindingsTest, WASDWalkAndTurnAsTheArrowsAndOtherKeysKeepTheirCodes) {
  const KeyBindings defaults;
  const struct {
    std::vector<Event> Events;
    Bytes Sent;
  } cases[] = {
      {{{SDL_SCANCODE_W, true}, {SDL_SCANCODE_W, false}}, {0xE0, 0x48, 0xE0, 0xC8}},
      {{{SDL_SCANCODE_A, true}, {SDL_SCANCODE_D, true}}, {0xE0, 0x4B, 0xE0, 0x4D}},
      {{{SDL_SCANCODE_S, true}, {SDL_SCANCODE_S, true}}, {0xE0, 0x50, 0xE0, 0x50}},  // a repeat
      {{{SDL_SCANCODE_UP, true}, {SDL_SCANCODE_UP, false}}, {0xE0, 0x48, 0xE0, 0xC8}},
      {{{SDL_SCANCODE_KP_8, true}, {SDL_SCANCODE_KP_8, false}}, {0x48, 0xC8}},  // as before
      {{{SDL_SCANCODE_Q, true}, {SDL_SCANCODE_Q, false}}, {0x10, 0x90}},
      // The map's keys: Tab, R, - and =, and the keypad's - and +.
      {{{SDL_SCANCODE_TAB, true}, {SDL_SCANCODE_TAB, false}, {SDL_SCANCODE_R, true}}, {0x0F, 0x8F, 0x13}},
      {{{SDL_SCANCODE_MINUS, true}, {SDL_SCANCODE_EQUALS, true}}, {0x0C, 0x0D}},
      {{{SDL_SCANCODE_KP_MINUS, true}, {SDL_SCANCODE_KP_PLUS, true}}, {0x4A, 0x4E}},
      {{{SDL_SCANCODE_ESCAPE, true}}, {0x01}},
      // Two keys on one control: it is let go when both are.
      {{{SDL_SCANCODE_UP, true}, {SDL_SCANCODE_W, true}, {SDL_SCANCODE_UP, false}, {SDL_SCANCODE_W, false}},
       {0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8}},
      {{{SDL_SCANCODE_W, false}}, {}},  // a release whose press went elsewhere
      // Use: Space, and E as Space.
      {{{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}}, {0x39, 0xB9}},
      {{{SDL_SCANCODE_E, true}, {SDL_SCANCODE_E, false}}, {0x39, 0xB9}},
  };
  for (const auto& c : cases) EXPECT_EQ(Translate(defaults, c.Events), c.Sent);
}

TEST(KeyBindingsTest, UseIsBoundAsTheOtherControlsAre) {
  KeyBindings b;
  std::string error;
  ASSERT_TRUE(b.Bind(Control::Use, "F", error)) << error;
  EXPECT_EQ(Translate(b, {{SDL_SCANCODE_F, true}, {SDL_SCANCODE_F, false}}), (Bytes{0x39, 0xB9}));
  EXPECT_EQ(Translate(b, {{SDL_SCANCODE_E, true}, {SDL_SCANCODE_SPACE, true}}), Bytes{})
      << "unbound, neither reaches the engine as use";
  EXPECT_STREQ(ControlName(Control::Use), "use");
}

TEST(KeyBindingsTest, ABindingTakesThePlaceOfTheControlsKeys) {
  KeyBindings b;
  std::string error;
  ASSERT_TRUE(b.Bind(Control::Forward, "I", error)) << error;
  EXPECT_EQ(Translate(b, {{SDL_SCANCODE_I, true}, {SDL_SCANCODE_I, false}}), (Bytes{0xE0, 0x48, 0xE0, 0xC8}));
  EXPECT_EQ(Translate(b, {{SDL_SCANCODE_UP, true}, {SDL_SCANCODE_W, true}, {SDL_SCANCODE_KP_8, true}}), Bytes{0x11})
      << "keys that walked forward no longer do: the arrows are silent, W is W";
  ASSERT_TRUE(b.Bind(Control::TurnLeft, " Left Ctrl , keypad 4 ", error)) << error;
  EXPECT_EQ(Translate(b, {{SDL_SCANCODE_LCTRL, true}, {SDL_SCANCODE_A, true}}), (Bytes{0xE0, 0x4B, 0x1E}));
  ASSERT_TRUE(b.Bind(Control::Back, "Left Ctrl", error));
  EXPECT_EQ(b.ControlOf(SDL_SCANCODE_LCTRL), static_cast<int>(Control::Back)) << "the later binding";

  for (const char* bad : {"Upp", "Escape", "W,,S"}) {
    EXPECT_FALSE(b.Bind(Control::Forward, bad, error)) << bad;
    EXPECT_NE(error, "") << bad;
  }
  EXPECT_EQ(b.ControlOf(SDL_SCANCODE_I), static_cast<int>(Control::Forward)) << "a refused binding changes nothing";
}

// The sidestep and run keys reach the handler as the codes the engine reads
// for them: the comma, the full stop and the left Shift.
TEST(KeyBindingsTest, SidestepAndRunKeysSendTheirControlsCodes) {
  KeyBindings b;
  EXPECT_EQ(Translate(b, {{SDL_SCANCODE_COMMA, true}, {SDL_SCANCODE_PERIOD, true}, {SDL_SCANCODE_RSHIFT, true}}),
            (Bytes{0x33, 0x34, 0x2A}))
      << "the right Shift runs as the left one";
  std::string error;
  ASSERT_TRUE(b.Bind(Control::StrafeLeft, "Q, comma", error)) << error;
  ASSERT_TRUE(b.Bind(Control::StrafeRight, "e,PERIOD", error)) << error;
  ASSERT_TRUE(b.Bind(Control::Run, "Left Shift", error)) << error;
  EXPECT_EQ(
      Translate(
          b,
          {{SDL_SCANCODE_Q, true}, {SDL_SCANCODE_E, true}, {SDL_SCANCODE_RSHIFT, true}, {SDL_SCANCODE_PERIOD, true}}),
      (Bytes{0x33, 0x34, 0x34}))
      << "a right Shift no longer bound sends nothing, not the code that runs";
  ASSERT_TRUE(b.Bind(Control::StrafeLeft, " , ", error)) << error;
  EXPECT_EQ(b.KeysOf(Control::StrafeLeft), std::vector<SDL_Scancode>{SDL_SCANCODE_COMMA});
  EXPECT_EQ(b.KeysOf(Control::Run), std::vector<SDL_Scancode>{SDL_SCANCODE_LSHIFT});
}

}  // namespace
#endif
