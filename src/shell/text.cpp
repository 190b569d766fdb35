#include "shell/text.h"

#include <cstring>

#include "shell/font.h"

namespace {

constexpr uint8_t TextColour = 15;
constexpr uint8_t BackgroundColour = 1;
constexpr int GlyphRows = 7;

// A glyph row of bits b writes one pixel for each bit below its highest set
// bit, lowest bit first: colour 15 for a set bit, 1 for a clear one. Each
// row is expanded into those colours once, and drawn as a copy.
struct GlyphRowPixels {
  uint8_t Count;
  uint8_t Colour[7];
};

struct ExpandedFont {
  GlyphRowPixels Rows[256][GlyphRows];
};

constexpr ExpandedFont Expand() {
  ExpandedFont font{};
  for (int code = 0; code < 256; ++code)
    for (int r = 0; r < GlyphRows; ++r) {
      GlyphRowPixels& row = font.Rows[code][r];
      for (uint8_t bits = Font[code][r]; bits > 1; bits >>= 1)
        row.Colour[row.Count++] = (bits & 1) ? TextColour : BackgroundColour;
    }
  return font;
}

// Exactly Count bytes, as two copies that may overlap.
void CopyRow(uint8_t* pixel, const GlyphRowPixels& row) {
  const int n = row.Count;
  if (n >= 4) {
    std::memcpy(pixel, row.Colour, 4);
    std::memcpy(pixel + n - 4, row.Colour + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(pixel, row.Colour, 2);
    std::memcpy(pixel + n - 2, row.Colour + n - 2, 2);
  } else if (n == 1) {
    pixel[0] = row.Colour[0];
  }
}

constexpr ExpandedFont ExpandedGlyphs = Expand();

// Each pixel of a row as a block of scale x scale; rows of the screen are
// written one at a time, so that a row running off the right edge goes on
// lower at the left as an unscaled one does.
void CopyRowScaled(const Frame& frame, int x, int y, const GlyphRowPixels& row, int scale) {
  for (int dy = 0; dy < scale; ++dy) {
    uint8_t* pixel = frame.Pixels + (y + dy) * frame.Stride + x;
    for (int p = 0; p < row.Count; ++p)
      for (int dx = 0; dx < scale; ++dx) *pixel++ = row.Colour[p];
  }
}

}  // namespace

int16_t DrawText(const Frame& frame, int16_t x, int16_t y, std::string_view text, int scale) {
  const ExpandedFont& font = ExpandedGlyphs;
  for (char ch : text) {
    const uint8_t code = static_cast<uint8_t>(ch);
    for (int r = 0; r < GlyphRows; ++r) {
      const GlyphRowPixels& row = font.Rows[code][r];
      if (scale == 1)
        CopyRow(frame.Pixels + (y + r) * frame.Stride + x, row);
      else
        CopyRowScaled(frame, x, y + r * scale, row, scale);
    }
    x = static_cast<int16_t>(x + GlyphAdvance(code) * scale);
  }
  return x;
}

ShortString IntToStr(int16_t n) {
  char digits[6];
  int count = 0;
  int32_t magnitude = n < 0 ? -int32_t{n} : n;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  ShortString s;
  if (n < 0) s.Append("-");
  while (count > 0) s.Append(std::string_view(&digits[--count], 1));
  return s;
}
