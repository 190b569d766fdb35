// The keys that stand for the design's controls, and the key bytes that the
// keyboard handler gets for them: a bound key arrives as the control's own
// key (W as the Up arrow), so nothing in the engine changes.
#pragma once
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class Control {
  Forward,
  Back,
  TurnLeft,
  TurnRight,
  LookUp,
  LookDown,
  LevelView,
  StrafeLeft,
  StrafeRight,
  Run,
  Use
};
constexpr int ControlCount = 11;

// "forward", "back", "turn-left", "turn-right", "look-up", "look-down",
// "level-view", "strafe-left", "strafe-right", "run", "use".
const char* ControlName(Control control);

class KeyBindings {
 public:
  // The arrow keys (and the keypad's), W A S D, Page Up / Page Down, End,
  // Space and E.
  KeyBindings();

  // Binds the control to the keys of a comma-separated list of SDL key names
  // ("Up, W"), in place of its keys so far; a key bound to another control
  // leaves it. The comma and full stop keys are also "Comma" and "Period",
  // and a "," alone is the comma key. False when a name is not a key, or is
  // Escape (which quits).
  bool Bind(Control control, const std::string& names, std::string& error);

  // The control the key stands for; -1 for none.
  int ControlOf(SDL_Scancode key) const { return bound_[key]; }
  // The keys bound to the control, in the order of SDL's key codes.
  std::vector<SDL_Scancode> KeysOf(Control control) const;

 private:
  std::array<int8_t, SDL_NUM_SCANCODES> bound_;
};

// Turns key presses and releases, and controls held by other devices, into
// set-1 bytes in the order they happen.
class KeyTranslator {
 public:
  explicit KeyTranslator(const KeyBindings& bindings) : bindings_(bindings) {}

  // A key event; a held key's repeats are presses again.
  void Key(SDL_Scancode key, bool pressed, std::vector<uint8_t>& out);
  // A control held or let go by a device other than the keyboard; device
  // is a bit of its own per input (a gamepad button, a stick's direction).
  void Hold(Control control, uint32_t device, bool down, std::vector<uint8_t>& out);
  // Lets go of every key and control (the window lost the focus).
  void ReleaseAll(std::vector<uint8_t>& out);

 private:
  void Send(SDL_Scancode key, bool pressed, std::vector<uint8_t>& out);

  const KeyBindings& bindings_;
  std::array<bool, SDL_NUM_SCANCODES> keyHeld_{};
  std::array<int, ControlCount> keysOn_{};          // keys held on each control
  std::array<uint32_t, ControlCount> devicesOn_{};  // other devices holding it
};
