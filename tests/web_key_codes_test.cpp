// The browser's keys give the bytes that the window gives for the same keys.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "hosts/web/key_codes.h"
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/scancodes.h"
#endif

namespace {

// KeyCodeBytes fills the caller's buffer and returns how many bytes it used. Copying just that
// many makes a key without bytes an empty vector, which the tests can compare directly.
std::vector<uint8_t> Bytes(std::string_view code, bool pressed) {
  uint8_t out[MaxKeyCodeBytes];
  const int n = KeyCodeBytes(code, pressed, out);
  return std::vector<uint8_t>(out, out + n);
}

// Fixed byte values are checked here, without the window's code, so this test also runs in a build
// without SDL. The comparisons further down only show that the two hosts agree.
TEST(WebKeyCodes, GiveSetOneBytesWithPrefixesAndReleases) {
  struct Case {
    std::string_view Code;
    bool Pressed;
    std::vector<uint8_t> Bytes;
  };
  // clang-format off
  const Case cases[] = {
      {"Escape", true, {0x01}},          {"Escape", false, {0x81}},
      {"ArrowUp", true, {0xE0, 0x48}},   {"ArrowUp", false, {0xE0, 0xC8}},
      {"Numpad8", true, {0x48}},         {"End", true, {0xE0, 0x4F}},
      {"ControlRight", true, {0xE0, 0x1D}}, {"AltLeft", false, {0xB8}},
      {"Delete", true, {0xE0, 0x53}},    {"NumpadDecimal", true, {0x53}},
      {"KeyA", true, {0x1E}},            {"Pause", true, {}},
      {"", true, {}},                    {"keya", true, {}},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Bytes(c.Code, c.Pressed), c.Bytes) << c.Code;
}

#ifdef ROOMWALK_HAVE_SDL
// Each browser key name beside the window's name for the same physical key.
struct SamePhysicalKey {
  std::string_view Code;
  SDL_Scancode Key;
};

// clang-format off
constexpr SamePhysicalKey SameKeys[] = {
    {"Escape", SDL_SCANCODE_ESCAPE}, {"F1", SDL_SCANCODE_F1}, {"F2", SDL_SCANCODE_F2},
    {"F3", SDL_SCANCODE_F3}, {"F4", SDL_SCANCODE_F4}, {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6}, {"F7", SDL_SCANCODE_F7}, {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9}, {"F10", SDL_SCANCODE_F10}, {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12}, {"Backquote", SDL_SCANCODE_GRAVE}, {"Digit1", SDL_SCANCODE_1},
    {"Digit2", SDL_SCANCODE_2}, {"Digit3", SDL_SCANCODE_3}, {"Digit4", SDL_SCANCODE_4},
    {"Digit5", SDL_SCANCODE_5}, {"Digit6", SDL_SCANCODE_6}, {"Digit7", SDL_SCANCODE_7},
    {"Digit8", SDL_SCANCODE_8}, {"Digit9", SDL_SCANCODE_9}, {"Digit0", SDL_SCANCODE_0},
    {"Minus", SDL_SCANCODE_MINUS}, {"Equal", SDL_SCANCODE_EQUALS},
    {"Backspace", SDL_SCANCODE_BACKSPACE}, {"Tab", SDL_SCANCODE_TAB}, {"KeyQ", SDL_SCANCODE_Q},
    {"KeyW", SDL_SCANCODE_W}, {"KeyE", SDL_SCANCODE_E}, {"KeyR", SDL_SCANCODE_R},
    {"KeyT", SDL_SCANCODE_T}, {"KeyY", SDL_SCANCODE_Y}, {"KeyU", SDL_SCANCODE_U},
    {"KeyI", SDL_SCANCODE_I}, {"KeyO", SDL_SCANCODE_O}, {"KeyP", SDL_SCANCODE_P},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET}, {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Enter", SDL_SCANCODE_RETURN}, {"CapsLock", SDL_SCANCODE_CAPSLOCK}, {"KeyA", SDL_SCANCODE_A},
    {"KeyS", SDL_SCANCODE_S}, {"KeyD", SDL_SCANCODE_D}, {"KeyF", SDL_SCANCODE_F},
    {"KeyG", SDL_SCANCODE_G}, {"KeyH", SDL_SCANCODE_H}, {"KeyJ", SDL_SCANCODE_J},
    {"KeyK", SDL_SCANCODE_K}, {"KeyL", SDL_SCANCODE_L}, {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE}, {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Backslash", SDL_SCANCODE_NONUSHASH}, {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH}, {"KeyZ", SDL_SCANCODE_Z},
    {"KeyX", SDL_SCANCODE_X}, {"KeyC", SDL_SCANCODE_C}, {"KeyV", SDL_SCANCODE_V},
    {"KeyB", SDL_SCANCODE_B}, {"KeyN", SDL_SCANCODE_N}, {"KeyM", SDL_SCANCODE_M},
    {"Comma", SDL_SCANCODE_COMMA}, {"Period", SDL_SCANCODE_PERIOD}, {"Slash", SDL_SCANCODE_SLASH},
    {"ShiftRight", SDL_SCANCODE_RSHIFT}, {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"MetaLeft", SDL_SCANCODE_LGUI}, {"OSLeft", SDL_SCANCODE_LGUI}, {"AltLeft", SDL_SCANCODE_LALT},
    {"Space", SDL_SCANCODE_SPACE}, {"AltRight", SDL_SCANCODE_RALT},
    {"MetaRight", SDL_SCANCODE_RGUI}, {"OSRight", SDL_SCANCODE_RGUI},
    {"ContextMenu", SDL_SCANCODE_APPLICATION}, {"ControlRight", SDL_SCANCODE_RCTRL},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN}, {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"Insert", SDL_SCANCODE_INSERT}, {"Home", SDL_SCANCODE_HOME}, {"PageUp", SDL_SCANCODE_PAGEUP},
    {"Delete", SDL_SCANCODE_DELETE}, {"End", SDL_SCANCODE_END},
    {"PageDown", SDL_SCANCODE_PAGEDOWN}, {"ArrowUp", SDL_SCANCODE_UP},
    {"ArrowLeft", SDL_SCANCODE_LEFT}, {"ArrowDown", SDL_SCANCODE_DOWN},
    {"ArrowRight", SDL_SCANCODE_RIGHT}, {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE}, {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS}, {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad8", SDL_SCANCODE_KP_8}, {"Numpad9", SDL_SCANCODE_KP_9},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS}, {"Numpad4", SDL_SCANCODE_KP_4},
    {"Numpad5", SDL_SCANCODE_KP_5}, {"Numpad6", SDL_SCANCODE_KP_6},
    {"Numpad1", SDL_SCANCODE_KP_1}, {"Numpad2", SDL_SCANCODE_KP_2},
    {"Numpad3", SDL_SCANCODE_KP_3}, {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"Numpad0", SDL_SCANCODE_KP_0}, {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"IntlRo", SDL_SCANCODE_INTERNATIONAL1}, {"KanaMode", SDL_SCANCODE_INTERNATIONAL2},
    {"IntlYen", SDL_SCANCODE_INTERNATIONAL3}, {"Convert", SDL_SCANCODE_INTERNATIONAL4},
    {"NonConvert", SDL_SCANCODE_INTERNATIONAL5}, {"NumpadComma", SDL_SCANCODE_KP_COMMA},
};
// clang-format on

std::vector<uint8_t> WindowBytes(SDL_Scancode key, bool pressed) {
  uint8_t out[MaxScanCodeBytes];
  const int n = ScanCodeBytes(key, pressed, out);
  return std::vector<uint8_t>(out, out + n);
}

// Press and release are compared separately, because a wrong prefix or high bit may show in just
// one of them. A failure prints the browser's name but not which of the two states it was.
TEST(WebKeyCodes, EqualTheWindowsBytesForEveryKey) {
  for (const SamePhysicalKey& same : SameKeys)
    for (bool pressed : {true, false})
      EXPECT_EQ(Bytes(same.Code, pressed), WindowBytes(same.Key, pressed)) << same.Code;
}

// Goes the other way, from the web host's own table to the rows above. Without it a browser key
// that nobody paired with a window key would escape the byte comparison unnoticed.
TEST(WebKeyCodes, EveryBrowserKeyHasItsWindowKey) {
  for (const WebKey& key : WebKeys()) {
    bool found = false;
    // Several rows may carry the same name, and one match is enough.
    for (const SamePhysicalKey& same : SameKeys) found = found || same.Code == key.Code;
    EXPECT_TRUE(found) << key.Code;
  }
}
#endif

}  // namespace
