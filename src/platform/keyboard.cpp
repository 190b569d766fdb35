// Placeholder until the keyboard handler lands: Esc raises the quit request.
#include "platform/keyboard.h"

#include <cstring>

#include "platform/platform.h"

uint8_t KeyDown[129];
uint8_t QuitRequested;

void InstallKeyboard() {
  std::memset(KeyDown, 0, sizeof KeyDown);
  ThePlatform().TakeOverKeyboard();
}

void KeyboardHandler(uint8_t code) {
  KeyDown[code & 0x7F] = static_cast<int8_t>(code) > 0 ? 1 : 0;
  if (KeyDown[ScanEsc]) QuitRequested = 1;
}

void KeyboardExit() { ThePlatform().RestoreKeyboard(); }

void ResetKeyboard() {
  std::memset(KeyDown, 0, sizeof KeyDown);
  QuitRequested = 0;
}
