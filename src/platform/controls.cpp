// Placeholder until the control mapping lands: every control is zero.
#include "platform/controls.h"

#include "platform/keyboard.h"

int16_t HoldLeft, HoldRight, HoldUp, HoldDown, HoldPageDown, HoldPageUp;
int16_t MouseDX, MouseDY;
uint8_t MouseButtons;
int16_t ButtonSpeed;
uint16_t MouseAbsent;
int16_t TurnStep, MoveStep, PitchStep;

void InitInput() {
  ResetMouse();
  InstallKeyboard();
  QuitRequested = 0;
}

void ResetMouse() {}
void ReadMouse() {}

void ReadControls() {
  TurnStep = 0;
  MoveStep = 0;
  PitchStep = 0;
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
