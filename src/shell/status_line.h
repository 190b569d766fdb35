// The one-line readout under the view, redrawn every pass.
#pragma once
#include <cstdint>
#include <string>

#include "shell/short_string.h"

extern const uint8_t SpinnerChars[4];
extern uint8_t SpinnerIndex;
extern int32_t StatusTicks;
extern ShortString StatusLine;  // the line last drawn

// Angle in the status line's units: Angle * 180 / 256, rounded half to even.
int16_t AngleField(uint8_t angle);
// Hundredths of a second in a tick difference, rounded half to even.
int16_t TimeField(int32_t tickDifference);

// Composes StatusLine from the current state and draws it at (1, 192).
void DrawStatusLine();

// The line last drawn as plain text, the spinner's box-drawing codes as ASCII.
std::string StatusLineText();

void ResetStatusLine();
