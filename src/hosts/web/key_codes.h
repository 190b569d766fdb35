// What a PC keyboard sends for a browser key event: PC scan code set 1, the
// same bytes as the window makes for the same physical key.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/key_event_bytes.h"

constexpr int MaxKeyCodeBytes = MaxKeyEventBytes;

struct WebKey {
  std::string_view Code;  // KeyboardEvent.code: the physical key, whatever the layout
  uint8_t ScanCode;
  bool Extended;  // sent after the E0h prefix
};

// Every key that has a set-1 code.
std::span<const WebKey> WebKeys();

// Writes the bytes of one key event into out and returns how many there are:
// the key's code on a press (a held key's repeats are presses again), the
// code plus 128 on a release, each after E0h for the extended keys. Returns 0
// for a key without a set-1 code; such keys are dropped.
int KeyCodeBytes(std::string_view code, bool pressed, uint8_t out[MaxKeyCodeBytes]);
