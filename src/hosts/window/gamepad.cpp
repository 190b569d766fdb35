#include "hosts/window/gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"

namespace {

// How far the right stick goes up or down to look, beyond the dead zone.
constexpr double LookThreshold = 0.5;
// Mouse counts a pass at full deflection: a walk of 16 units and a turn of
// 6 angle units a pass (TurnStep takes half the horizontal count).
constexpr double WalkCounts = 16.0;
constexpr double TurnCounts = 12.0;

// The device bits of KeyTranslator::Hold: one per button, and the right
// stick's two directions.
static_assert(SDL_CONTROLLER_BUTTON_MAX <= 30);
constexpr uint32_t ButtonBit(int button) { return uint32_t{1} << button; }
constexpr uint32_t StickUp = uint32_t{1} << 30, StickDown = uint32_t{1} << 31;

}  // namespace

double Gamepads::Axis(SDL_GameControllerAxis axis) const {
  double strongest = 0;
  for (const auto& [id, pad] : open_) {
    const double v = SDL_GameControllerGetAxis(pad, axis) / 32767.0;
    if (std::fabs(v) > std::fabs(strongest)) strongest = v;
  }
  const double deadZone = settings_.DeadZone;
  const double beyond = std::max(0.0, std::fabs(strongest) - deadZone) / (1.0 - deadZone);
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
      const int button = event.cbutton.button;
      const int slot = settings_.Buttons.SlotOf(static_cast<SDL_GameControllerButton>(button));
      if (slot == PadQuit) {
        if (down) out.insert(out.end(), {EscPress, EscRelease});
      } else if (slot >= 0) {
        keys.Hold(static_cast<Control>(slot), ButtonBit(button), down, out);
      }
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
  // Past a dead zone wider than the threshold any push looks.
  const double deadZone = settings_.DeadZone;
  const double threshold = std::pow(std::max(0.0, LookThreshold - deadZone) / (1.0 - deadZone), 2);
  const bool up = look < -threshold;
  const bool down = look > threshold;
  if (up != looking_[0]) keys.Hold(Control::LookUp, StickUp, up, out);
  if (down != looking_[1]) keys.Hold(Control::LookDown, StickDown, down, out);
  looking_[0] = up;
  looking_[1] = down;
}

void Gamepads::TakeCounts(int& dx, int& dy) {
  // Pushing a stick away walks forward, as pushing the mouse away does.
  const double turn = std::clamp(Axis(SDL_CONTROLLER_AXIS_LEFTX) + Axis(SDL_CONTROLLER_AXIS_RIGHTX), -1.0, 1.0);
  carryX_ += turn * TurnCounts;
  carryY_ += Axis(SDL_CONTROLLER_AXIS_LEFTY) * WalkCounts;
  dx = static_cast<int>(carryX_);  // towards zero; the rest waits for the next pass
  dy = static_cast<int>(carryY_);
  carryX_ -= dx;
  carryY_ -= dy;
}

void Gamepads::ReleaseAll(KeyTranslator& keys, std::vector<uint8_t>& out) {
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    const int slot = settings_.Buttons.SlotOf(static_cast<SDL_GameControllerButton>(button));
    if (slot >= 0 && slot < ControlCount) keys.Hold(static_cast<Control>(slot), ButtonBit(button), false, out);
  }
  keys.Hold(Control::LookUp, StickUp, false, out);
  keys.Hold(Control::LookDown, StickDown, false, out);
  looking_[0] = looking_[1] = false;
  carryX_ = carryY_ = 0;
}

void Gamepads::CloseAll() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
}
