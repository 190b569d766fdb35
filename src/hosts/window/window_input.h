// The window's input devices as a PC's: the keyboard and the controllers as
// key bytes, the pointer and its buttons as a mouse; or, in a replay, the
// recording's bytes and reads, and of the devices only Esc.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/script/scripted_input.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/key_bindings.h"
#include "hosts/window/window_options.h"
#include "platform/mouse_motion.h"

class WindowInput {
 public:
  WindowInput(const WindowOptions& options, std::optional<ScriptedInput> play);

  void Key(SDL_Scancode code, bool pressed);
  void PointerMotion(int xPixels, int yPixels);
  void Button(uint8_t sdlButton, bool pressed);
  // A controller's event (added, removed, button).
  void ControllerEvent(const SDL_Event& event);
  // Keys and buttons held when the window loses focus would never see their release.
  void FocusLost();
  // Esc pressed and let go: the run ends as Esc ends it.
  void Stop();

  void StartPass(int32_t pass);
  // The pass's key bytes: the replay's, then the devices' since the last
  // pass (the controllers' holds brought up to date while focused).
  const std::vector<uint8_t>& TakeKeyBytes(bool focused);
  uint16_t ResetMouse();
  void ReadMotion(int16_t& dx, int16_t& dy, bool focused);
  uint8_t ReadButtons();

  bool Replaying() const { return play_.has_value(); }
  int ControllerCount() const { return pads_.Count(); }
  void CloseControllers() { pads_.CloseAll(); }

 private:
  const WindowOptions& options_;
  std::optional<ScriptedInput> play_;
  KeyTranslator keys_;
  Gamepads pads_;
  std::vector<uint8_t> pendingBytes_;  // from the devices, since the last delivery
  std::vector<uint8_t> passBytes_;     // kept, so that a pass allocates nothing
  std::vector<uint8_t> unused_;        // the devices' bytes during a replay
  MouseMotion motion_;
  double pixelsX_ = 0, pixelsY_ = 0;  // pointer motion times the sensitivity, not yet counted
  uint8_t deviceButtons_ = 0;
};
