#include "hosts/web/key_codes.h"

namespace {

// The ordinary PC keyboard, row by row, then the cursor block and the keypad.
constexpr WebKey Keys[] = {
    {"Escape", 0x01, false},
    {"F1", 0x3B, false},
    {"F2", 0x3C, false},
    {"F3", 0x3D, false},
    {"F4", 0x3E, false},
    {"F5", 0x3F, false},
    {"F6", 0x40, false},
    {"F7", 0x41, false},
    {"F8", 0x42, false},
    {"F9", 0x43, false},
    {"F10", 0x44, false},
    {"F11", 0x57, false},
    {"F12", 0x58, false},

    {"Backquote", 0x29, false},
    {"Digit1", 0x02, false},
    {"Digit2", 0x03, false},
    {"Digit3", 0x04, false},
    {"Digit4", 0x05, false},
    {"Digit5", 0x06, false},
    {"Digit6", 0x07, false},
    {"Digit7", 0x08, false},
    {"Digit8", 0x09, false},
    {"Digit9", 0x0A, false},
    {"Digit0", 0x0B, false},
    {"Minus", 0x0C, false},
    {"Equal", 0x0D, false},
    {"Backspace", 0x0E, false},

    {"Tab", 0x0F, false},
    {"KeyQ", 0x10, false},
    {"KeyW", 0x11, false},
    {"KeyE", 0x12, false},
    {"KeyR", 0x13, false},
    {"KeyT", 0x14, false},
    {"KeyY", 0x15, false},
    {"KeyU", 0x16, false},
    {"KeyI", 0x17, false},
    {"KeyO", 0x18, false},
    {"KeyP", 0x19, false},
    {"BracketLeft", 0x1A, false},
    {"BracketRight", 0x1B, false},
    {"Enter", 0x1C, false},

    {"CapsLock", 0x3A, false},
    {"KeyA", 0x1E, false},
    {"KeyS", 0x1F, false},
    {"KeyD", 0x20, false},
    {"KeyF", 0x21, false},
    {"KeyG", 0x22, false},
    {"KeyH", 0x23, false},
    {"KeyJ", 0x24, false},
    {"KeyK", 0x25, false},
    {"KeyL", 0x26, false},
    {"Semicolon", 0x27, false},
    {"Quote", 0x28, false},
    // Also the key beside Enter on ISO boards, which browsers name the same.
    {"Backslash", 0x2B, false},

    {"ShiftLeft", 0x2A, false},
    {"IntlBackslash", 0x56, false},
    {"KeyZ", 0x2C, false},
    {"KeyX", 0x2D, false},
    {"KeyC", 0x2E, false},
    {"KeyV", 0x2F, false},
    {"KeyB", 0x30, false},
    {"KeyN", 0x31, false},
    {"KeyM", 0x32, false},
    {"Comma", 0x33, false},
    {"Period", 0x34, false},
    {"Slash", 0x35, false},
    {"ShiftRight", 0x36, false},

    {"ControlLeft", 0x1D, false},
    {"MetaLeft", 0x5B, true},
    {"OSLeft", 0x5B, true},  // the name older browsers give the same key
    {"AltLeft", 0x38, false},
    {"Space", 0x39, false},
    {"AltRight", 0x38, true},
    {"MetaRight", 0x5C, true},
    {"OSRight", 0x5C, true},
    {"ContextMenu", 0x5D, true},
    {"ControlRight", 0x1D, true},

    // Print Screen sends its own code after the prefix; the fake Shift bytes
    // that wrap it when no Shift is held are left out. Pause is left out: its
    // press is six bytes built from the codes of Ctrl and Num Lock, and it
    // has no release.
    {"PrintScreen", 0x37, true},
    {"ScrollLock", 0x46, false},

    {"Insert", 0x52, true},
    {"Home", 0x47, true},
    {"PageUp", 0x49, true},
    {"Delete", 0x53, true},
    {"End", 0x4F, true},
    {"PageDown", 0x51, true},
    {"ArrowUp", 0x48, true},
    {"ArrowLeft", 0x4B, true},
    {"ArrowDown", 0x50, true},
    {"ArrowRight", 0x4D, true},

    {"NumLock", 0x45, false},
    {"NumpadDivide", 0x35, true},
    {"NumpadMultiply", 0x37, false},
    {"NumpadSubtract", 0x4A, false},
    {"Numpad7", 0x47, false},
    {"Numpad8", 0x48, false},
    {"Numpad9", 0x49, false},
    {"NumpadAdd", 0x4E, false},
    {"Numpad4", 0x4B, false},
    {"Numpad5", 0x4C, false},
    {"Numpad6", 0x4D, false},
    {"Numpad1", 0x4F, false},
    {"Numpad2", 0x50, false},
    {"Numpad3", 0x51, false},
    {"NumpadEnter", 0x1C, true},
    {"Numpad0", 0x52, false},
    {"NumpadDecimal", 0x53, false},

    // The keys of Japanese and Brazilian boards.
    {"IntlRo", 0x73, false},
    {"KanaMode", 0x70, false},
    {"IntlYen", 0x7D, false},
    {"Convert", 0x79, false},
    {"NonConvert", 0x7B, false},
    {"NumpadComma", 0x7E, false},
};

const WebKey* FindKey(std::string_view code) {
  for (const WebKey& key : Keys)
    if (key.Code == code) return &key;
  return nullptr;
}

}  // namespace

std::span<const WebKey> WebKeys() { return Keys; }

int KeyCodeBytes(std::string_view code, bool pressed, uint8_t out[MaxKeyCodeBytes]) {
  const WebKey* key = FindKey(code);
  if (key == nullptr) return 0;
  return KeyEventBytes(key->ScanCode, key->Extended, pressed, out);
}
