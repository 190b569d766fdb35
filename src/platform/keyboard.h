// The keyboard handler: PC set-1 scan codes in, the table of keys down out.
#pragma once
#include <cstdint>

// Scan codes the engine reads.
enum ScanCode : uint8_t {
  ScanEsc = 1,
  ScanCtrl = 29,
  ScanAlt = 56,
  ScanUp = 72,
  ScanPageUp = 73,
  ScanLeft = 75,
  ScanRight = 77,
  ScanEnd = 79,
  ScanDown = 80,
  ScanPageDown = 81,
  ScanDel = 83,
};

extern uint8_t KeyDown[129];
extern uint8_t QuitRequested;

void InstallKeyboard();
// Applies one byte of the keyboard stream; may end the program (Ctrl+Alt+Del).
void KeyboardHandler(uint8_t code);
void KeyboardExit();

void ResetKeyboard();
