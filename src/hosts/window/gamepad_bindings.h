// A game controller's buttons bound to the design's controls, as keys are
// (`gamepad-level-view = A`), and its stick's dead zone.
#pragma once
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/window/key_bindings.h"

// The slots a button can be bound to: each Control, and quitting.
constexpr int PadQuit = ControlCount;
constexpr int PadSlotCount = ControlCount + 1;

// A Control's name, or "quit".
const char* PadSlotName(int slot);

class PadBindings {
 public:
  // The D-pad walks and turns, A levels the view, the shoulder buttons
  // sidestep, a press on the left stick runs, Start quits.
  PadBindings();

  // Binds the slot to the buttons of a comma-separated list of SDL's button
  // names ("a", "leftshoulder", "dpup"; case does not matter), in place of
  // its buttons so far; a button bound to another slot leaves it. False when
  // a name is not a button.
  bool Bind(int slot, const std::string& names, std::string& error);

  // The slot the button stands for; -1 for none.
  int SlotOf(SDL_GameControllerButton button) const;
  std::vector<SDL_GameControllerButton> ButtonsOf(int slot) const;

 private:
  std::array<int8_t, SDL_CONTROLLER_BUTTON_MAX> bound_;
};

struct GamepadSettings {
  // The part of a stick's travel about its centre that counts as nothing:
  // worn sticks rest off centre.
  double DeadZone = 0.25;
  PadBindings Buttons;
};

// The most a dead zone may be: a stick must keep some travel.
constexpr double MaxDeadZone = 0.9;
