// Bitmap text on the graphics screen, and the number formatting it uses.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/frame.h"
#include "shell/short_string.h"

// Draws text with its first glyph's left edge at column x and its top at row y;
// returns the column just after the text. Set pixels are colour 15, clear
// ones colour 1; each is a square of scale x scale screen pixels. Nothing is
// clipped: a row running off the right edge goes on lower at the left.
int16_t DrawText(const Frame& frame, int16_t x, int16_t y, std::string_view text, int scale = 1);

// n in decimal: a leading '-' when negative, no padding.
ShortString IntToStr(int16_t n);
