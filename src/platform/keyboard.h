// The keyboard handler: PC set-1 scan codes in, the table of keys down out.
#pragma once
#include <cstdint>

#include "platform/exit_chain.h"

struct Machine;

// Scan codes the engine reads.
enum ScanCode : uint8_t {
  ScanEsc = 1,
  ScanE = 18,
  ScanCtrl = 29,
  ScanLeftShift = 42,
  ScanComma = 51,
  ScanPeriod = 52,
  ScanRightShift = 54,
  ScanAlt = 56,
  ScanSpace = 57,
  ScanUp = 72,
  ScanPageUp = 73,
  ScanLeft = 75,
  ScanRight = 77,
  ScanEnd = 79,
  ScanDown = 80,
  ScanPageDown = 81,
  ScanDel = 83,
};

// The bytes of an Esc press and release, which hosts send to end a run.
constexpr uint8_t EscPress = ScanEsc;
constexpr uint8_t EscRelease = ScanEsc | 0x80;

struct KeyboardState {
  // One flag per scan code, 1 while the key is down. Entry 128 is never
  // written by a key: the handler's index is at most 127.
  uint8_t KeyDown[129] = {};
  // The times each key went down (a press while its entry was 0, so that a
  // held key's repeats are no new press) since TakePresses took them, up to
  // 255: a press and its release within one pass still count.
  uint8_t Presses[128] = {};
  uint8_t QuitRequested = 0;
  // The exit chain's head as it was before InstallKeyboard joined it.
  ExitProc OldExitProc = nullptr;
};

void InstallKeyboard(Machine& m);
// Applies one byte of the keyboard stream; may end the run (Ctrl+Alt+Del).
void KeyboardHandler(Machine& m, uint8_t code);
void KeyboardExit(Machine& m);

// The times the key went down since its presses were last taken.
int TakePresses(KeyboardState& keys, uint8_t code);

// Hands every pending byte of the host's keyboard to the handler.
void DeliverKeyBytes(Machine& m);
