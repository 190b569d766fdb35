// The one-line readout under the view, redrawn every pass.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frame.h"
#include "shell/short_string.h"

struct Renderer;
struct Viewer;

// The status line under the view, redrawn every pass.
struct StatusLineState {
  uint8_t SpinnerIndex = 0;
  int32_t StatusTicks = 0;
  ShortString StatusLine;  // the line last drawn
};

inline constexpr uint8_t SpinnerChars[4] = {179, 47, 196, 92};

// Angle in the status line's units: Angle * 180 / 256, rounded half to even.
int16_t AngleField(uint8_t angle);
// Hundredths of a second in a tick difference, rounded half to even.
int16_t TimeField(int32_t tickDifference);

// Composes StatusLine from the viewer, the renderer's counts and the time
// since StatusTicks (now: the clock's ticks), and draws it under the view.
void DrawStatusLine(StatusLineState& status, const Viewer& viewer, const Renderer& renderer, int32_t now,
                    const Frame& screen);

// A status line as plain text, the spinner's box-drawing codes as ASCII.
std::string StatusLineText(std::string_view line);
