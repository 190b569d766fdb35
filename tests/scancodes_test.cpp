// SDL key events turned into the bytes a PC keyboard sends.
#ifdef ROOMWALK_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fake_platform.h"
#include "hosts/window/scancodes.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace {

// Checks ScanCodeBytes from both ends. Bytes turns its output buffer and count into a vector, so a
// whole sequence compares in one step and a dropped key would be an empty vector. The Keys table
// and a sweep over letters and digits fix the exact codes, and a third test covers keys that must
// give nothing. The last test passes the bytes on to KeyboardHandler and looks at the KeyDown
// table of a Machine, so the two halves are also shown to agree with each other.
std::vector<uint8_t> Bytes(SDL_Scancode key, bool pressed) {
  uint8_t out[MaxScanCodeBytes] = {};
  const int n = ScanCodeBytes(key, pressed, out);
  return std::vector<uint8_t>(out, out + n);
}

struct KeyCase {
  SDL_Scancode key;
  // The press code without any prefix. It stays below 0x80, since the release code is this value
  // plus 128 and must still fit in one byte.
  uint8_t code;
  // True when 0xE0 goes before the code, on the release as well as on the press.
  bool extended;
};

// clang-format off
const KeyCase Keys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false},       {SDL_SCANCODE_1, 0x02, false},
    {SDL_SCANCODE_9, 0x0A, false},            {SDL_SCANCODE_0, 0x0B, false},
    {SDL_SCANCODE_MINUS, 0x0C, false},        {SDL_SCANCODE_EQUALS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_Q, 0x10, false},            {SDL_SCANCODE_P, 0x19, false},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},  {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    {SDL_SCANCODE_RETURN, 0x1C, false},       {SDL_SCANCODE_LCTRL, 0x1D, false},
    {SDL_SCANCODE_A, 0x1E, false},            {SDL_SCANCODE_L, 0x26, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},        {SDL_SCANCODE_LSHIFT, 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},    {SDL_SCANCODE_Z, 0x2C, false},
    {SDL_SCANCODE_M, 0x32, false},            {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},       {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_RSHIFT, 0x36, false},       {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_LALT, 0x38, false},         {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false},     {SDL_SCANCODE_F1, 0x3B, false},
    {SDL_SCANCODE_F10, 0x44, false},          {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, false},   {SDL_SCANCODE_KP_7, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x48, false},         {SDL_SCANCODE_KP_9, 0x49, false},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false},     {SDL_SCANCODE_KP_4, 0x4B, false},
    {SDL_SCANCODE_KP_5, 0x4C, false},         {SDL_SCANCODE_KP_6, 0x4D, false},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false},      {SDL_SCANCODE_KP_1, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x50, false},         {SDL_SCANCODE_KP_3, 0x51, false},
    {SDL_SCANCODE_KP_0, 0x52, false},         {SDL_SCANCODE_KP_PERIOD, 0x53, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false}, {SDL_SCANCODE_F11, 0x57, false},
    {SDL_SCANCODE_F12, 0x58, false},

    {SDL_SCANCODE_KP_ENTER, 0x1C, true},      {SDL_SCANCODE_RCTRL, 0x1D, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true},     {SDL_SCANCODE_RALT, 0x38, true},
    {SDL_SCANCODE_HOME, 0x47, true},          {SDL_SCANCODE_UP, 0x48, true},
    {SDL_SCANCODE_PAGEUP, 0x49, true},        {SDL_SCANCODE_LEFT, 0x4B, true},
    {SDL_SCANCODE_RIGHT, 0x4D, true},         {SDL_SCANCODE_END, 0x4F, true},
    {SDL_SCANCODE_DOWN, 0x50, true},          {SDL_SCANCODE_PAGEDOWN, 0x51, true},
    {SDL_SCANCODE_INSERT, 0x52, true},        {SDL_SCANCODE_DELETE, 0x53, true},
    {SDL_SCANCODE_LGUI, 0x5B, true},          {SDL_SCANCODE_RGUI, 0x5C, true},
    {SDL_SCANCODE_APPLICATION, 0x5D, true},
};
// clang-format on

TEST(ScanCodesTest, PressAndReleaseAsAPcKeyboardSendsThem) {
  for (const KeyCase& k : Keys) {
    const uint8_t release = static_cast<uint8_t>(k.code + 128);
    const std::vector<uint8_t> press = k.extended ? std::vector<uint8_t>{0xE0, k.code} : std::vector<uint8_t>{k.code};
    const std::vector<uint8_t> letGo = k.extended ? std::vector<uint8_t>{0xE0, release} : std::vector<uint8_t>{release};
    EXPECT_EQ(Bytes(k.key, true), press) << "scancode " << static_cast<int>(k.key);
    EXPECT_EQ(Bytes(k.key, false), letGo) << "scancode " << static_cast<int>(k.key);
  }
}

TEST(ScanCodesTest, EveryLetterAndDigitHasItsOwnCode) {
  std::vector<uint8_t> seen;
  // The loop leans on SDL's numbering, where A to Z, then 1 to 9, then 0 follow each other without
  // a gap. That makes 36 keys, with 0 last and not before 1.
  for (int key = SDL_SCANCODE_A; key <= SDL_SCANCODE_0; ++key) {
    const std::vector<uint8_t> bytes = Bytes(static_cast<SDL_Scancode>(key), true);
    // Stops the test here, because the next lines read bytes[0], which an empty vector does not
    // have.
    ASSERT_EQ(bytes.size(), 1u) << key;
    // The bounds are the outermost keys of the group: 1 sends 0x02 and M sends 0x32. Other keys
    // lie between them too, so the range alone proves little without the duplicate check.
    EXPECT_GE(bytes[0], 0x02);
    EXPECT_LE(bytes[0], 0x32);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), bytes[0]), 0) << key;
    seen.push_back(bytes[0]);
  }
  // W and X are not in the Keys table, so their codes are fixed here: W follows Q (0x10) and X
  // follows Z (0x2C).
  EXPECT_EQ(Bytes(SDL_SCANCODE_W, true), std::vector<uint8_t>{0x11});
  EXPECT_EQ(Bytes(SDL_SCANCODE_X, true), std::vector<uint8_t>{0x2D});
}

TEST(ScanCodesTest, KeysWithoutASet1CodeAreDropped) {
  for (SDL_Scancode key : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F13, SDL_SCANCODE_F24, SDL_SCANCODE_MUTE,
                           SDL_SCANCODE_AC_BACK, SDL_SCANCODE_MODE}) {
    uint8_t out[MaxScanCodeBytes] = {0xAA, 0xAA};
    EXPECT_EQ(ScanCodeBytes(key, true, out), 0) << "scancode " << static_cast<int>(key);
    EXPECT_EQ(ScanCodeBytes(key, false, out), 0) << "scancode " << static_cast<int>(key);
    EXPECT_EQ(out[0], 0xAA) << "nothing written";
  }
}

// What the engine's handler makes of the window's bytes: the arrows and the
// keypad are one key, and right Ctrl and right Alt count as Ctrl and Alt.
TEST(ScanCodesTest, TheHandlerSeesTheKeysTheEngineReads) {
  const struct {
    SDL_Scancode Key;
    uint8_t Entry;
  } cases[] = {{SDL_SCANCODE_UP, ScanUp},      {SDL_SCANCODE_KP_8, ScanUp},    {SDL_SCANCODE_PAGEUP, ScanPageUp},
               {SDL_SCANCODE_END, ScanEnd},    {SDL_SCANCODE_RCTRL, ScanCtrl}, {SDL_SCANCODE_RALT, ScanAlt},
               {SDL_SCANCODE_DELETE, ScanDel}, {SDL_SCANCODE_ESCAPE, ScanEsc}};
  FakePlatform platform;
  for (const auto& c : cases) {
    Machine m{platform};
    for (bool pressed : {true, false}) {
      uint8_t out[MaxScanCodeBytes];
      const int n = ScanCodeBytes(c.Key, pressed, out);
      for (int i = 0; i < n; ++i) KeyboardHandler(m, out[i]);
      EXPECT_EQ(m.Keyboard.KeyDown[c.Entry], pressed ? 1 : 0) << "scancode " << static_cast<int>(c.Key);
    }
  }
}

}  // namespace
#endif
