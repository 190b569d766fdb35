// What a PC keyboard sends for a key event: PC scan code set 1.
#pragma once
#include <SDL_scancode.h>

#include <cstdint>

#include "platform/key_event_bytes.h"

// The most bytes one key event produces.
constexpr int MaxScanCodeBytes = MaxKeyEventBytes;

// Writes the set-1 bytes of one key event into out and returns how many there
// are: the key's code on a press (a held key's repeats are presses again), the
// code plus 128 on a release, each after an E0h prefix for the keys of the
// cursor block, right Ctrl, right Alt, keypad Enter and keypad /. Returns 0 for
// a key that has no set-1 code; such keys are dropped.
int ScanCodeBytes(SDL_Scancode key, bool pressed, uint8_t out[MaxScanCodeBytes]);
