// The mouse and the mapping of keys and mouse to the per-pass control values.
#pragma once
#include <cstdint>

extern int16_t HoldLeft;
extern int16_t HoldRight;
extern int16_t HoldUp;
extern int16_t HoldDown;
extern int16_t HoldPageDown;
extern int16_t HoldPageUp;

extern int16_t MouseDX;      // positive to the right
extern int16_t MouseDY;      // positive when pulled towards the user
extern uint8_t MouseButtons; // bit 0 left, bit 1 right, bit 2 middle
extern int16_t ButtonSpeed;
extern uint16_t MouseAbsent; // 0 when a mouse answered the reset

extern int16_t TurnStep;
extern int16_t MoveStep;
extern int16_t PitchStep;

void InitInput();
void ResetMouse();
void ReadMouse();
void ReadControls();
void StopMove();

void ResetControls();
