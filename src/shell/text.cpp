#include "shell/text.h"

#include "platform/video.h"
#include "shell/font.h"

namespace {

constexpr uint8_t TextColour = 15;
constexpr uint8_t BackgroundColour = 1;
constexpr int GlyphRows = 7;

void DrawGlyphRow(uint8_t bits, int offset) {
  for (; bits > 1; bits >>= 1) FrameBuffer[offset++] = (bits & 1) ? TextColour : BackgroundColour;
}

}  // namespace

int16_t DrawText(int16_t x, int16_t y, std::string_view text) {
  for (char ch : text) {
    const uint8_t code = static_cast<uint8_t>(ch);
    for (int r = 0; r < GlyphRows; ++r) DrawGlyphRow(Font[code][r], (y + r) * ScreenWidth + x);
    x = static_cast<int16_t>(x + GlyphAdvance(code));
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
