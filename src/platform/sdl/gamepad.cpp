/*
 * Makes game controllers act as keyboard and mouse. Button events become held controls or Esc
 * bytes as they arrive, while the sticks are sampled: UpdateHolds turns the right one's vertical
 * axis into look controls, and TakeCounts turns the other axes into mouse counts. The open pads
 * act as one, the strongest deflection winning on each axis.
 */
#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DeadZone = 0.25;
constexpr double LookThreshold = 0.5;
// Mouse counts a pass at full deflection: a walk of 16 units and a turn of
// 6 angle units a pass (TurnStep takes half the horizontal count).
constexpr double WalkCounts = 16.0;
constexpr double TurnCounts = 12.0;
constexpr uint8_t EscPress = 0x01, EscRelease = 0x81;

// The device bits of KeyTranslator::Hold.
constexpr uint32_t PadA = 1, PadUp = 2, PadDown = 4, PadLeft = 8, PadRight = 16, StickUp = 32,
                   StickDown = 64;

}  // namespace

double Gamepads::Axis(SDL_GameControllerAxis axis) const {
  double strongest = 0;
  for (const auto& [id, pad] : open_) {
    const double v = SDL_GameControllerGetAxis(pad, axis) / 32767.0;
    if (std::fabs(v) > std::fabs(strongest)) strongest = v;
  }
  // Rescaled so that the output rises from 0 at the edge of the dead zone: a deflection of 0.625
  // gives (0.625 - 0.25) / 0.75 = 0.5, and 0.25 once squared. The cap at 1 also covers a reading
  // of -32768, which divides to just beyond -1.
  const double beyond = std::max(0.0, std::fabs(strongest) - DeadZone) / (1.0 - DeadZone);
  // Squared, for fine control near the centre.
  const double curved = std::min(1.0, beyond) * std::min(1.0, beyond);
  return strongest < 0 ? -curved : curved;
}

bool Gamepads::OnEvent(const SDL_Event& event, KeyTranslator& keys, std::vector<uint8_t>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends a device index when a pad is added but an instance id when it is removed, so the
      // map is keyed by instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        // A pad that is gone sends no button releases. The device bits are shared by all pads, so
        // the holds of the others end too.
        ReleaseAll(keys, out);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      const auto hold = [&](Control c, uint32_t bit) { keys.Hold(c, bit, down, out); };
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_START:
          // Press and release go out together, so the button's own release adds nothing.
          if (down) out.insert(out.end(), {EscPress, EscRelease});
          break;
        case SDL_CONTROLLER_BUTTON_A:
          hold(Control::LevelView, PadA);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          hold(Control::Forward, PadUp);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          hold(Control::Back, PadDown);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          hold(Control::TurnLeft, PadLeft);
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          hold(Control::TurnRight, PadRight);
          break;
        default:
          break;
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
  // Axis returns a rescaled and squared value, so the threshold takes the same curve: 0.5 becomes
  // (0.25 / 0.75) squared, about 0.11.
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
  // The fractions are carried so that slow motion is not lost: a turn of 0.125 adds 1.5 counts a
  // pass, taken as 1, 2, 1, 2.
  carryX_ += turn * TurnCounts;
  carryY_ += Axis(SDL_CONTROLLER_AXIS_LEFTY) * WalkCounts;
  dx = static_cast<int>(carryX_);  // towards zero; the rest waits for the next pass
  dy = static_cast<int>(carryY_);
  carryX_ -= dx;
  carryY_ -= dy;
}

// Tries every control with every bit, so a new button needs its control and its bit in these
// lists.
void Gamepads::ReleaseAll(KeyTranslator& keys, std::vector<uint8_t>& out) {
  for (Control c : {Control::LevelView, Control::Forward, Control::Back, Control::TurnLeft,
                    Control::TurnRight, Control::LookUp, Control::LookDown})
    for (uint32_t bit : {PadA, PadUp, PadDown, PadLeft, PadRight, StickUp, StickDown})
      keys.Hold(c, bit, false, out);
  looking_[0] = looking_[1] = false;
  carryX_ = carryY_ = 0;
}

void Gamepads::CloseAll() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  open_.clear();
}
