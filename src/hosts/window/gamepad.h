// SDL game controllers as the design's controls: the left stick walks and
// turns and the right stick turns, as mouse counts would; the right stick's
// up and down look, and the buttons hold the controls they are bound to
// (the D-pad walks and turns, A levels the view, ...) as keys would; the
// button bound to quitting (Start) quits as Esc does. Controllers may come
// and go at any time.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "hosts/window/gamepad_bindings.h"
#include "hosts/window/key_bindings.h"

class Gamepads {
 public:
  explicit Gamepads(const GamepadSettings& settings = {}) : settings_(settings) {}

  // Takes a controller event (added, removed, button); false for other events.
  bool OnEvent(const SDL_Event& event, KeyTranslator& keys, std::vector<uint8_t>& out);
  // Once per pass, before the key bytes go out: the right stick's looking.
  void UpdateHolds(KeyTranslator& keys, std::vector<uint8_t>& out);
  // Once per pass: this pass's mouse counts from the sticks.
  void TakeCounts(int& dx, int& dy);
  // Lets go of everything (the focus went, or the controller did).
  void ReleaseAll(KeyTranslator& keys, std::vector<uint8_t>& out);
  void CloseAll();
  int Count() const { return static_cast<int>(open_.size()); }

 private:
  double Axis(SDL_GameControllerAxis axis) const;  // -1..1 over every controller, dead zone taken out

  GamepadSettings settings_;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  double carryX_ = 0, carryY_ = 0;  // parts of a count left for the next pass
  bool looking_[2] = {};            // the right stick held up, down
};
