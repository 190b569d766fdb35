#include "platform/controls.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/wrap16.h"

namespace {

// Control arithmetic is 16-bit and wraps: a key held for 32768 frames turns
// its count negative.
void CountHold(int16_t& hold, const KeyboardState& keys, uint8_t key) {
  hold = keys.KeyDown[key] ? Wrap16(hold + 1) : int16_t{0};
}

void CountHolds(ControlState& c, const KeyboardState& keys) {
  CountHold(c.HoldLeft, keys, ScanLeft);
  CountHold(c.HoldRight, keys, ScanRight);
  CountHold(c.HoldUp, keys, ScanUp);
  CountHold(c.HoldDown, keys, ScanDown);
  CountHold(c.HoldPageDown, keys, ScanPageDown);
  CountHold(c.HoldPageUp, keys, ScanPageUp);
}

// Both buttons, or only the middle one, keep the speed reached.
void AccelerateByButtons(ControlState& c) {
  if (c.MouseButtons == 0) {
    c.ButtonSpeed = 0;
    return;
  }
  if (c.MouseButtons & LeftButtonBit) c.ButtonSpeed = Wrap16(c.ButtonSpeed + 1);
  if (c.MouseButtons & RightButtonBit) c.ButtonSpeed = Wrap16(c.ButtonSpeed - 1);
}

}  // namespace

void InitInput(Machine& m) {
  ResetMouse(m);
  ControlState& c = m.Controls;
  c.HoldLeft = c.HoldRight = c.HoldUp = c.HoldDown = c.HoldPageDown = c.HoldPageUp = 0;
  InstallKeyboard(m);
  m.Keyboard.QuitRequested = 0;
}

// A driver answers the reset with FFFFh, so exactly that answer makes 0.
void ResetMouse(Machine& m) {
  ControlState& c = m.Controls;
  c.MouseDX = c.MouseDY = 0;
  c.MouseButtons = 0;
  c.ButtonSpeed = 0;
  c.MouseAbsent = static_cast<uint16_t>(m.Host->MouseReset() + 1u);
}

void ReadMouse(Machine& m) {
  ControlState& c = m.Controls;
  m.Host->MouseReadMotion(c.MouseDX, c.MouseDY);
  c.MouseButtons = static_cast<uint8_t>(m.Host->MouseReadButtons() & 0xFF);
}

void ReadControls(Machine& m) {
  ControlState& c = m.Controls;
  CountHolds(c, m.Keyboard);
  c.PitchStep = Wrap16(c.HoldPageDown - c.HoldPageUp);
  if (c.MouseAbsent == 0) {
    ReadMouse(m);
    AccelerateByButtons(c);
  }
  // The halving truncates toward zero, so a motion of one count either way
  // does not turn at all.
  c.TurnStep = Wrap16(Wrap16(c.HoldLeft - c.HoldRight) - c.MouseDX / 2);
  c.MoveStep = Wrap16(c.ButtonSpeed + Wrap16(c.HoldUp - c.HoldDown) - c.MouseDY);
}

void StopMove(ControlState& controls) { controls.ButtonSpeed = 0; }
