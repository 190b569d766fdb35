// The card that F1 shows over the view: every control and the keys (and,
// with a controller plugged in, the buttons) bound to it, drawn in the
// engine's font. It is the window's: nothing of it reaches the engine, a
// recording or a screenshot.
#pragma once
#include <string>
#include <vector>

#include "hosts/window/gamepad_bindings.h"
#include "hosts/window/key_bindings.h"
#include "platform/frame.h"

struct HelpLine {
  std::string Label;
  std::string Keys;
  std::string Buttons;  // empty without a controller
};

// The card's lines for the bindings given; pad is null without a controller.
std::vector<HelpLine> HelpCardLines(const KeyBindings& keys, const PadBindings* pad, bool keysAccelerate);

// Draws the card over the view of a frame drawn for the view geometry of its
// size, inside the view window: the text lines under it stay as they are.
void DrawHelpCard(const Frame& frame, const std::vector<HelpLine>& lines);

// The window's hint line, in place of the engine's second credit line (which
// the engine's frames, and so screenshots and dumps, keep): it names F1.
constexpr const char* WindowHintLine = "Arrows walk, PgUp/PgDn look, Esc quits, F1 shows all";
void DrawHintLine(const Frame& frame);
