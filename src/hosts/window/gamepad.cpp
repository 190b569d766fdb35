#include "hosts/window/gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"

namespace {

constexpr double DeadZone = 0.25;
constexpr double LookThreshold = 0.5;
// Mouse counts a pass at full deflection: a walk of 16 units and a turn of
// 6 angle units a pass (TurnStep takes half the horizontal count).
constexpr double WalkCounts = 16.0;
constexpr double TurnCounts = 12.0;

// The device bits of KeyTranslator::Hold.
constexpr uint32_t PadA = 1, PadUp = 2, PadDown = 4, PadLeft = 8, PadRight = 16, StickUp = 32,
                   StickDown = 64;

// The buttons that are held as keys.
struct HeldButton {
  SDL_GameControllerButton Button;
  Control Held;
  uint32_t Bit;
};
constexpr HeldButton HeldButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Control::LevelView, PadA},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Forward, PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Back, PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::TurnLeft, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::TurnRight, PadRight},
};

}  // namespace

double Gamepads::Axis(SDL_GameControllerAxis axis) const {
  double strongest = 0;
  for (const auto& [id, pad] : open_) {
    const double v = SDL_GameControllerGetAxis(pad, axis) / 32767.0;
    if (std::fabs(v) > std::fabs(strongest)) strongest = v;
  }
  const double beyond = std::max(0.0, std::fabs(strongest) - DeadZone) / (1.0 - DeadZone);
  // Squared, for fine control near the centre.
  const double curved = std::min(1.0, beyond) * std::min(1.0, beyond);
  return strongest < 0 ? -curved : curved;
}

bool Gamepads::OnEvent(const SDL_Event& event, KeyTranslator& keys, std::vector<uint8_t>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        ReleaseAll(keys, out);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        if (down) out.insert(out.end(), {EscPress, EscRelease});
        return true;
      }
      for (const HeldButton& b : HeldButtons)
        if (event.cbutton.button == b.Button) keys.Hold(b.Held, b.Bit, down, out);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      return true;  // the sticks are read once a pass
    default:
      return false;
  }
}

void Gamepads::UpdateHolds(KeyTranslator& keys, std::vector<uint8_t>& out) {
  const double look = Axis(SDL_CONTROLLER_AXIS_RIGHTY);
  const double threshold = std::pow((LookThreshold - DeadZone) / (1.0 - DeadZone), 2);
  const bool up = look < -threshold;
  const bool down = look > threshold;
  if (up != looking_[0]) keys.Hold(Control::LookUp, StickUp, up, out);
  if (down != looking_[1]) keys.Hold(Control::LookDown, StickDown, down, out);
  looking_[0] = up;
  looking_[1] = down;
}

void Gamepads::TakeCounts(int& dx, int& dy) {
  // Pushing a stick away walks forward, as pushing the mouse away does.
  const double turn =
      std::clamp(Axis(SDL_CONTROLLER_AXIS_LEFTX) + Axis(SDL_CONTROLLER_AXIS_RIGHTX), -1.0, 1.0);
  carryX_ += turn * TurnCounts;
  carryY_ += Axis(SDL_CONTROLLER_AXIS_LEFTY) * WalkCounts;
  dx = static_cast<int>(carryX_);  // towards zero; the rest waits for the next pass
  dy = static_cast<int>(carryY_);
  carryX_ -= dx;
  carryY_ -= dy;
}

void Gamepads::ReleaseAll(KeyTranslator& keys, std::vector<uint8_t>& out) {
  for (const HeldButton& b : HeldButtons) keys.Hold(b.Held, b.Bit, false, out);
  keys.Hold(Control::LookUp, StickUp, false, out);
  keys.Hold(Control::LookDown, StickDown, false, out);
  looking_[0] = looking_[1] = false;
  carryX_ = carryY_ = 0;
}

void Gamepads::CloseAll() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
}
