#include "platform/controls.h"

#include "platform/keyboard.h"
#include "platform/platform.h"

int16_t HoldLeft, HoldRight, HoldUp, HoldDown, HoldPageDown, HoldPageUp;
int16_t MouseDX, MouseDY;
uint8_t MouseButtons;
int16_t ButtonSpeed;
uint16_t MouseAbsent;
int16_t TurnStep, MoveStep, PitchStep;

namespace {

// Control arithmetic is 16-bit and wraps: a key held for 32768 frames turns
// its count negative.
int16_t Wrap16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

void CountHold(int16_t& hold, uint8_t key) {
  hold = KeyDown[key] ? Wrap16(hold + 1) : int16_t{0};
}

void CountHolds() {
  CountHold(HoldLeft, ScanLeft);
  CountHold(HoldRight, ScanRight);
  CountHold(HoldUp, ScanUp);
  CountHold(HoldDown, ScanDown);
  CountHold(HoldPageDown, ScanPageDown);
  CountHold(HoldPageUp, ScanPageUp);
}

// Both buttons, or only the middle one, keep the speed reached.
void AccelerateByButtons() {
  if (MouseButtons == 0) {
    ButtonSpeed = 0;
    return;
  }
  if (MouseButtons & LeftButtonBit) ButtonSpeed = Wrap16(ButtonSpeed + 1);
  if (MouseButtons & RightButtonBit) ButtonSpeed = Wrap16(ButtonSpeed - 1);
}

}  // namespace

void InitInput() {
  ResetMouse();
  HoldLeft = HoldRight = HoldUp = HoldDown = HoldPageDown = HoldPageUp = 0;
  InstallKeyboard();
  QuitRequested = 0;
}

// A driver answers the reset with FFFFh, so exactly that answer makes 0.
void ResetMouse() {
  MouseDX = MouseDY = 0;
  MouseButtons = 0;
  ButtonSpeed = 0;
  MouseAbsent = static_cast<uint16_t>(ThePlatform().MouseReset() + 1u);
}

void ReadMouse() {
  ThePlatform().MouseReadMotion(MouseDX, MouseDY);
  MouseButtons = static_cast<uint8_t>(ThePlatform().MouseReadButtons() & 0xFF);
}

void ReadControls() {
  CountHolds();
  PitchStep = Wrap16(HoldPageDown - HoldPageUp);
  if (MouseAbsent == 0) {
    ReadMouse();
    AccelerateByButtons();
  }
  // The halving truncates toward zero, so a motion of one count either way
  // does not turn at all.
  TurnStep = Wrap16(Wrap16(HoldLeft - HoldRight) - MouseDX / 2);
  MoveStep = Wrap16(ButtonSpeed + Wrap16(HoldUp - HoldDown) - MouseDY);
}

void StopMove() { ButtonSpeed = 0; }

void ResetControls() {
  HoldLeft = HoldRight = HoldUp = HoldDown = HoldPageDown = HoldPageUp = 0;
  MouseDX = MouseDY = 0;
  MouseButtons = 0;
  ButtonSpeed = 0;
  MouseAbsent = 0;
  TurnStep = MoveStep = PitchStep = 0;
}
