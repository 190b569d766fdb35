// The mouse and the mapping of keys and mouse to the per-pass control values.
#pragma once
#include <cstdint>

struct KeyboardState;
struct Machine;

// A walk, sidestep or turn key's speed once it is held long enough: what it
// reaches after 16 passes (a walk or sidestep of 16 units a pass) or 6 passes
// (a turn of 6 angle units), the speeds of a stick pushed all the way. Keys
// that accelerate grow past it without bound; keys that do not give it from
// their first pass.
constexpr int16_t WalkTopSpeed = 16;
constexpr int16_t TurnTopSpeed = 6;

struct ControlState {
  int16_t HoldLeft = 0;
  int16_t HoldRight = 0;
  int16_t HoldUp = 0;
  int16_t HoldDown = 0;
  int16_t HoldPageDown = 0;
  int16_t HoldPageUp = 0;
  int16_t HoldStrafeLeft = 0;   // comma
  int16_t HoldStrafeRight = 0;  // full stop
  int16_t HoldUse = 0;          // Space or E

  int16_t MouseDX = 0;       // positive to the right
  int16_t MouseDY = 0;       // positive when pulled towards the user
  uint8_t MouseButtons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int16_t ButtonSpeed = 0;
  uint16_t MouseAbsent = 0;  // 0 when a mouse answered the reset

  // The host's choice, taken at InitInput: false makes the walk, sidestep
  // and turn keys give their top speed at once.
  bool KeysAccelerate = true;

  int16_t TurnStep = 0;
  int16_t MoveStep = 0;
  int16_t PitchStep = 0;
  int16_t StrafeStep = 0;  // sidestep length; positive to the left, as TurnStep turns
  bool UseStep = false;    // use was pressed: true in the pass its key went down only
};

void InitInput(Machine& m);
void ResetMouse(Machine& m);
void ReadMouse(Machine& m);
void ReadControls(Machine& m);
void StopMove(ControlState& controls);
// Use, Space or E, acts in the pass after its key goes down: held, it acts
// once; tapped within a pass, it still acts.
void CountUseKey(ControlState& controls, KeyboardState& keys);
