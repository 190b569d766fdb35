// The keyboard handler: PC set-1 scan codes in, the table of keys down out.
#pragma once
#include <cstdint>

#include "platform/exit_chain.h"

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

// One flag per scan code, 1 while the key is down. Entry 128 is never
// written by a key: the handler's index is at most 127.
extern uint8_t KeyDown[129];
extern uint8_t QuitRequested;

// The exit chain's head as it was before InstallKeyboard joined it.
extern ExitProc OldExitProc;

void InstallKeyboard();
// Applies one byte of the keyboard stream; may end the program (Ctrl+Alt+Del).
void KeyboardHandler(uint8_t code);
void KeyboardExit();

void ResetKeyboard();
