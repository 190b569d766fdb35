// The mouse and the mapping of keys and mouse to the per-pass control values.
#pragma once
#include <cstdint>

struct Machine;

struct ControlState {
  int16_t HoldLeft = 0;
  int16_t HoldRight = 0;
  int16_t HoldUp = 0;
  int16_t HoldDown = 0;
  int16_t HoldPageDown = 0;
  int16_t HoldPageUp = 0;

  int16_t MouseDX = 0;       // positive to the right
  int16_t MouseDY = 0;       // positive when pulled towards the user
  uint8_t MouseButtons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int16_t ButtonSpeed = 0;
  uint16_t MouseAbsent = 0;  // 0 when a mouse answered the reset

  int16_t TurnStep = 0;
  int16_t MoveStep = 0;
  int16_t PitchStep = 0;
};

void InitInput(Machine& m);
void ResetMouse(Machine& m);
void ReadMouse(Machine& m);
void ReadControls(Machine& m);
void StopMove(ControlState& controls);
