#include "hosts/window/gamepad_bindings.h"

#include <sstream>

namespace {

// Blanks alone give an empty text; " a " starts and ends at index 1, so one character is kept.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

// Any slot but PadQuit is taken for a Control, so it must be in that range.
const char* PadSlotName(int slot) { return slot == PadQuit ? "quit" : ControlName(static_cast<Control>(slot)); }

PadBindings::PadBindings() {
  bound_.fill(-1);
  const std::pair<int, SDL_GameControllerButton> defaults[] = {
      {static_cast<int>(Control::Forward), SDL_CONTROLLER_BUTTON_DPAD_UP},
      {static_cast<int>(Control::Back), SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {static_cast<int>(Control::TurnLeft), SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {static_cast<int>(Control::TurnRight), SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      {static_cast<int>(Control::LevelView), SDL_CONTROLLER_BUTTON_A},
      {static_cast<int>(Control::StrafeLeft), SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {static_cast<int>(Control::StrafeRight), SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {static_cast<int>(Control::Run), SDL_CONTROLLER_BUTTON_LEFTSTICK},
      {static_cast<int>(Control::Use), SDL_CONTROLLER_BUTTON_X},
      {PadQuit, SDL_CONTROLLER_BUTTON_START},
  };
  for (const auto& [slot, button] : defaults) bound_[button] = static_cast<int8_t>(slot);
}

bool PadBindings::Bind(int slot, const std::string& names, std::string& error) {
  std::vector<SDL_GameControllerButton> buttons;
  std::istringstream list(names);
  // An empty list gives no names, and so leaves the slot without buttons.
  for (std::string name; std::getline(list, name, ',');) {
    name = Trimmed(name);
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX) {
      error = "'" + name + "' is not a controller button (a, b, x, y, back, start, leftstick, rightstick, " +
              "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)";
      return false;
    }
    buttons.push_back(button);
  }
  // Nothing is changed until every name has been understood, so a bad one leaves the bindings as
  // they were. The slot's old buttons go first: in the other order the new ones would be cleared
  // too.
  for (int8_t& s : bound_)
    if (s == slot) s = -1;
  for (SDL_GameControllerButton button : buttons) bound_[button] = static_cast<int8_t>(slot);
  return true;
}

int PadBindings::SlotOf(SDL_GameControllerButton button) const {
  // The range check also catches SDL's invalid button, which is -1 and no index.
  return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? bound_[button] : -1;
}

std::vector<SDL_GameControllerButton> PadBindings::ButtonsOf(int slot) const {
  std::vector<SDL_GameControllerButton> buttons;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (bound_[b] == slot) buttons.push_back(static_cast<SDL_GameControllerButton>(b));
  return buttons;
}
