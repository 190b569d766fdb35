#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/video.h"
#include "shell/font.h"
#include "shell/text.h"

namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { std::fill(std::begin(FrameBuffer), std::end(FrameBuffer), uint8_t{7}); }

  Frame Screen() { return {FrameBuffer, ScreenWidth, ScreenHeight, ScreenWidth}; }

  // The pixels of a w x 7 block at (x, y) as rows of '#' (15), '.' (1) or '?' (other).
  std::string Block(int x, int y, int w) {
    std::string rows;
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < w; ++c) {
        const uint8_t p = FrameBuffer[(y + r) * ScreenWidth + x + c];
        rows += p == 15 ? '#' : p == 1 ? '.' : '?';
      }
      rows += '\n';
    }
    return rows;
  }

  uint8_t FrameBuffer[FrameBufferSize] = {};
};

TEST_F(TextTest, EmptyTextDrawsNothingAndReturnsX) {
  EXPECT_EQ(DrawText(Screen(), 40, 50, ""), 40);
  for (uint8_t p : FrameBuffer) ASSERT_EQ(p, 7);
}

TEST_F(TextTest, CapitalADecodesAsItsRowBytes) {
  // The glyph takes columns 10 to 15, so 16 is returned; the seventh column of the block must stay
  // '?'.
  EXPECT_EQ(DrawText(Screen(), 10, 20, "A"), 16);
  EXPECT_EQ(Block(10, 20, 7),
            ".###..?\n"
            "#...#.?\n"
            "#...#.?\n"
            "#####.?\n"
            "#...#.?\n"
            "#...#.?\n"
            "#...#.?\n");
}

TEST_F(TextTest, SpaceNarrowBarAndCodeZero) {
  EXPECT_EQ(DrawText(Screen(), 0, 0, " "), 6);
  // Each row of the block is 7 characters and a newline, hence the step of 8.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Block(0, 0, 7).substr(r * 8, 8), "......?\n");

  const char bar[] = {static_cast<char>(179), 0};
  EXPECT_EQ(DrawText(Screen(), 20, 0, bar), 22);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Block(20, 0, 3).substr(r * 4, 4), "#.?\n");

  // Built with an explicit length, since a literal holding only a zero byte would convert to an
  // empty string.
  const std::string zero(1, '\0');
  // The glyph writes one clear column yet advances by 0, so a following glyph would start on that
  // same column.
  EXPECT_EQ(DrawText(Screen(), 40, 0, zero), 40);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Block(40, 0, 2).substr(r * 3, 3), ".?\n");
}

TEST_F(TextTest, ReturnsTheSumOfTheAdvancesAndLeavesTheLastColumnClear) {
  const std::string text = "Room:5 ([i])";
  int expected = 3;
  for (char c : text) expected += GlyphAdvance(static_cast<uint8_t>(c));
  const int16_t end = DrawText(Screen(), 3, 100, text);
  EXPECT_EQ(end, expected);
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(FrameBuffer[(100 + r) * ScreenWidth + end - 1], 1);
    EXPECT_EQ(FrameBuffer[(100 + r) * ScreenWidth + end], 7);
  }
}

TEST_F(TextTest, ARowPastTheRightEdgeContinuesOneRowLowerAtTheLeft) {
  DrawText(Screen(), 317, 10, "H");  // row 0 is #...#. over columns 317..322; 320.. wrap to row 11
  EXPECT_EQ(FrameBuffer[10 * ScreenWidth + 317], 15);
  EXPECT_EQ(FrameBuffer[10 * ScreenWidth + 319], 1);
  EXPECT_EQ(FrameBuffer[11 * ScreenWidth + 0], 1);
  EXPECT_EQ(FrameBuffer[11 * ScreenWidth + 1], 15);  // the right bar
  EXPECT_EQ(FrameBuffer[11 * ScreenWidth + 2], 1);   // the clear last column
  EXPECT_EQ(FrameBuffer[11 * ScreenWidth + 3], 7);
}

TEST(IntToStrTest, FormatsLikeThePrintedNumbers) {
  const std::pair<int16_t, const char*> cases[] = {{0, "0"},           {288, "288"},     {-5, "-5"},
                                                   {-32768, "-32768"}, {32767, "32767"}, {10, "10"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(IntToStr(n).View(), text) << n;
}

// Every glyph, alone and overlapping its neighbours, against the rule read
// bit by bit: a row of bits b writes one pixel for each bit below its highest
// set bit, lowest first, colour 15 for set and 1 for clear, and nothing else.
TEST_F(TextTest, EveryGlyphWritesExactlyTheBitsOfItsRows) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  std::vector<uint8_t> expected(FrameBuffer, FrameBuffer + FrameBufferSize);
  int x = 3;
  for (int i = 0; i < 256; i += 16) {
    // Cut from a view, so that line points into all; a substring of the string itself would be a
    // temporary, gone after this statement.
    const std::string_view line = std::string_view(all).substr(i, 16);
    const int y = 2 + (i / 16) * 9;
    x = 3;
    for (char ch : line) {
      const uint8_t code = static_cast<uint8_t>(ch);
      for (int r = 0; r < 7; ++r) {
        int offset = (y + r) * ScreenWidth + x;
        // The highest set bit only marks the end: 5 (binary 101) writes 15, then 1, and stops.
        // Later glyphs overwrite earlier ones where they overlap, so the order must match
        // DrawText's.
        for (uint8_t bits = Font[code][r]; bits > 1; bits >>= 1) expected[offset++] = (bits & 1) ? 15 : 1;
      }
      x += GlyphAdvance(code);
    }
    EXPECT_EQ(x, DrawText(Screen(), 3, static_cast<int16_t>(y), line));
  }
  // Comparing the whole buffer also catches pixels written outside the glyphs.
  for (int i = 0; i < FrameBufferSize; ++i) ASSERT_EQ(expected[i], FrameBuffer[i]) << "pixel " << i;
}

}  // namespace
