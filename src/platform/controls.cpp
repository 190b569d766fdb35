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
  CountHold(c.HoldStrafeLeft, keys, ScanComma);
  CountHold(c.HoldStrafeRight, keys, ScanPeriod);
}

// How the walk, sidestep and turn keys are read this pass.
struct KeyPace {
  bool Accelerate;  // a key's speed is its count; else its top speed while down
  bool Running;     // Shift: doubled
};

int16_t KeySpeed(int16_t hold, int16_t top, KeyPace pace) {
  const int16_t speed = pace.Accelerate ? hold : hold != 0 ? top : int16_t{0};
  return pace.Running ? Wrap16(2 * speed) : speed;
}

int16_t KeyPair(int16_t plus, int16_t minus, int16_t top, KeyPace pace) {
  return Wrap16(KeySpeed(plus, top, pace) - KeySpeed(minus, top, pace));
}

// The keys' parts of the turn, the walk and the sidestep. Without Shift, Alt
// and the sidestep keys, and with accelerating keys, each key's speed is its
// count and the steps are the classic ones.
struct KeySteps {
  int16_t Turn, Move, Strafe;
};

KeySteps StepsOfKeys(const ControlState& c, const uint8_t* down) {
  const KeyPace pace{c.KeysAccelerate, down[ScanLeftShift] != 0 || down[ScanRightShift] != 0};
  const int16_t walk = KeyPair(c.HoldUp, c.HoldDown, WalkTopSpeed, pace);
  const int16_t sidestep = KeyPair(c.HoldStrafeLeft, c.HoldStrafeRight, WalkTopSpeed, pace);
  // Ctrl with Alt is the emergency exit's chord, on its way to Del: the turn
  // keys go on turning, as they do in the classic run that the chord ends.
  if (down[ScanAlt] != 0 && down[ScanCtrl] == 0)
    return {0, walk, Wrap16(sidestep + KeyPair(c.HoldLeft, c.HoldRight, WalkTopSpeed, pace))};
  return {KeyPair(c.HoldLeft, c.HoldRight, TurnTopSpeed, pace), walk, sidestep};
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
  c.HoldStrafeLeft = c.HoldStrafeRight = 0;
  c.HoldUse = 0;
  c.UseStep = false;
  c.KeysAccelerate = m.Host->KeysAccelerate();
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
  CountUseKey(c, m.Keyboard);
  c.PitchStep = Wrap16(c.HoldPageDown - c.HoldPageUp);
  if (c.MouseAbsent == 0) {
    ReadMouse(m);
    AccelerateByButtons(c);
  }
  const KeySteps keys = StepsOfKeys(c, m.Keyboard.KeyDown);
  // The halving truncates toward zero, so a motion of one count either way
  // does not turn at all.
  c.TurnStep = Wrap16(keys.Turn - c.MouseDX / 2);
  c.MoveStep = Wrap16(c.ButtonSpeed + keys.Move - c.MouseDY);
  c.StrafeStep = keys.Strafe;
}

// Taken from the presses rather than the keys held, so that a tap shorter
// than a pass still uses.
void CountUseKey(ControlState& c, KeyboardState& keys) {
  const int presses = TakePresses(keys, ScanSpace) + TakePresses(keys, ScanE);
  c.UseStep = presses > 0;
  c.HoldUse = keys.KeyDown[ScanSpace] != 0 || keys.KeyDown[ScanE] != 0 ? int16_t{1} : int16_t{0};
}

void StopMove(ControlState& controls) { controls.ButtonSpeed = 0; }
