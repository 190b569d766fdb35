// The one-line readout under the view, redrawn every pass.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/short_string.h"

class Engine;

inline constexpr uint8_t SpinnerChars[4] = {179, 47, 196, 92};

// Angle in the status line's units: Angle * 180 / 256, rounded half to even.
int16_t AngleField(uint8_t angle);
// Hundredths of a second in a tick difference, rounded half to even.
int16_t TimeField(int32_t tickDifference);

// Composes StatusLine from the engine's state and draws it under the view.
void DrawStatusLine(Engine& engine);

// A status line as plain text, the spinner's box-drawing codes as ASCII.
std::string StatusLineText(std::string_view line);
