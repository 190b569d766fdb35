// The font table: its encoding rules, its advances, and the shapes of the
// glyphs that nothing in the program draws but that a string may hold.
#include <gtest/gtest.h>

#include <string>

#include "shell/font.h"

namespace {

// Finds the highest set bit of a row. Pixels lie below that bit, so its index is also the row's
// width: 0x4E has bit 6 on top and holds six pixels.
int MarkerBit(uint8_t row) {
  int k = 7;
  while (k > 0 && (row & (1 << k)) == 0) --k;
  return k;
}

// The glyph's pixels as rows of '#' (set) and '.' (clear), marker not drawn.
std::string Pixels(int code) {
  std::string out;
  for (int r = 0; r < 7; ++r) {
    const uint8_t row = Font[code][r];
    // Bit 0 is the leftmost pixel, so the bits are read upwards: 0x4E gives ".###..".
    for (int bit = 0; bit < MarkerBit(row); ++bit) out += (row >> bit) & 1 ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Reads the raw bit, and the marker reads as set like a pixel. The column must therefore stay
// below the row's marker.
bool Set(int code, int row, int column) { return (Font[code][row] >> column) & 1; }

TEST(Font, EveryGlyphKeepsTheEncodingRules) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    // Row 0 sets the width that the other six rows must share.
    const int k = MarkerBit(Font[code][0]);
    EXPECT_GE(k, 1);
    for (int r = 0; r < 7; ++r) {
      EXPECT_EQ(MarkerBit(Font[code][r]), k) << "row " << r;
      // Column k - 1 stays clear in every row, which leaves a gap before the next glyph.
      EXPECT_FALSE(Set(code, r, k - 1)) << "row " << r << ": rightmost column drawn";
    }
    EXPECT_TRUE(Font[code][7] & 0x80) << "width byte";
    // Code 0 is left out because its marker sits at bit 1 while its advance is 0.
    if (code != 0) {
      EXPECT_EQ(GlyphAdvance(static_cast<uint8_t>(code)), k);
    }
  }
}

TEST(Font, CodeZeroIsOneClearPixelWithoutAdvance) {
  // 0x02 is a marker at bit 1 over a single clear pixel.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Font[0][r], 0x02);
  EXPECT_EQ(Font[0][7], 0x80);
}

TEST(Font, CapitalADecodesAsInTheWorkedExample) {
  const uint8_t rows[8] = {0x4E, 0x51, 0x51, 0x5F, 0x51, 0x51, 0x51, 0x86};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Font[65][i], rows[i]) << "byte " << i;
  EXPECT_EQ(Pixels(65),
            ".###..\n"
            "#...#.\n"
            "#...#.\n"
            "#####.\n"
            "#...#.\n"
            "#...#.\n"
            "#...#.\n");
  EXPECT_EQ(GlyphAdvance(65), 6);
}

TEST(Font, AdvancesAreSixForMostNarrowerForSomeTwoAndZeroForOneEach) {
  int six = 0;
  for (int code = 0; code < 256; ++code) {
    const int advance = GlyphAdvance(static_cast<uint8_t>(code));
    if (code == 0) {
      EXPECT_EQ(advance, 0);
    } else if (code == 179) {
      EXPECT_EQ(advance, 2);
    } else {
      EXPECT_GE(advance, 3) << "code " << code;
      EXPECT_LE(advance, 6) << "code " << code;
    }
    // Adds 1 for each advance of exactly 6; the total must pass half of the 256 codes.
    six += advance == 6;
  }
  EXPECT_GT(six, 128);
}

TEST(Font, CodesOutsideAsciiHoldShapesAndCode255IsBlankLikeTheSpace) {
  for (int code = 1; code < 255; ++code) {
    // Skips printable ASCII, which leaves codes 1 to 31 and 127 to 254.
    if (code >= 32 && code < 127) continue;
    bool drawn = false;
    // The marker is masked off first, since it is set even in an empty row: 0x40 alone becomes 0
    // and counts as blank.
    for (int r = 0; r < 7; ++r) drawn |= (Font[code][r] & ~(1 << MarkerBit(Font[code][r]))) != 0;
    EXPECT_TRUE(drawn) << "code " << code << " is blank";
  }
  // All eight bytes are compared, so the width must match as well as the pixels.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Font[255][i], Font[32][i]) << "byte " << i;
}

TEST(Font, AccentedLettersKeepTheirBaseLetter) {
  // The letter's lower rows stay those of the plain glyph; the accent sits on top.
  struct Accented {
    int Code;
    char Base;
    // Rows from here down to 6 must equal the base letter's; at least one row above must differ.
    int FirstSharedRow;
  };
  const Accented letters[] = {{129, 'u', 2}, {130, 'e', 2}, {131, 'a', 2}, {132, 'a', 2}, {133, 'a', 2},
                              {134, 'a', 2}, {136, 'e', 2}, {137, 'e', 2}, {138, 'e', 2}, {139, 'i', 2},
                              {140, 'i', 2}, {141, 'i', 2}, {147, 'o', 2}, {148, 'o', 2}, {149, 'o', 2},
                              {150, 'u', 2}, {151, 'u', 2}, {152, 'y', 2}, {160, 'a', 2}, {161, 'i', 2},
                              {162, 'o', 2}, {163, 'u', 2}, {164, 'n', 2}, {154, 'U', 2}, {153, 'O', 2}};
  for (const Accented& l : letters) {
    SCOPED_TRACE("code " + std::to_string(l.Code));
    // The cast keeps the table index from going negative where char is signed.
    const int base = static_cast<unsigned char>(l.Base);
    EXPECT_EQ(Font[l.Code][7], Font[base][7]);
    for (int r = l.FirstSharedRow; r < 7; ++r) EXPECT_EQ(Font[l.Code][r], Font[base][r]) << "row " << r;
    bool accent = false;
    for (int r = 0; r < l.FirstSharedRow; ++r) accent |= Font[l.Code][r] != Font[base][r];
    EXPECT_TRUE(accent);
  }
}

// Line pieces meet their neighbours: a single stroke leaves the cell at the
// middle column or row, a double one at the two on either side.
enum Stroke { None, Single, Double };

// Classifies the stroke crossing one edge. For a vertical stroke, at is a row and its five columns
// are read; otherwise at is a column and its seven rows are read.
Stroke Edge(int code, bool vertical, int at) {
  auto lit = [&](int i) { return vertical ? Set(code, at, i) : Set(code, i, at); };
  const int middle = vertical ? 2 : 3;
  std::string pattern;
  const int length = vertical ? 5 : 7;
  for (int i = 0; i < length; ++i) pattern += lit(i) ? '#' : '.';
  if (pattern == std::string(static_cast<size_t>(length), '.')) return None;
  // Vertical strokes must read "..#.." or ".#.#.", horizontal ones "...#..." or "..#.#.." from top
  // to bottom.
  std::string single(static_cast<size_t>(length), '.'), twin = single;
  single[static_cast<size_t>(middle)] = '#';
  twin[static_cast<size_t>(middle - 1)] = twin[static_cast<size_t>(middle + 1)] = '#';
  if (pattern == single) return Single;
  if (pattern == twin) return Double;
  // Any other pattern fails the test here, even if the table expects None, which is returned just
  // to let the checks go on.
  ADD_FAILURE() << "code " << code << ": stroke " << pattern << " meets no neighbour";
  return None;
}

TEST(Font, BoxDrawingPiecesJoinTheirNeighbours) {
  struct Piece {
    int Code;
    Stroke Up, Down, Left, Right;
  };
  const Piece pieces[] = {
      {180, Single, Single, Single, None},   {181, Single, Single, Double, None}, {182, Double, Double, Single, None},
      {183, None, Double, Single, None},     {184, None, Single, Double, None},   {185, Double, Double, Double, None},
      {186, Double, Double, None, None},     {187, None, Double, Double, None},   {188, Double, None, Double, None},
      {189, Double, None, Single, None},     {190, Single, None, Double, None},   {191, None, Single, Single, None},
      {192, Single, None, None, Single},     {193, Single, None, Single, Single}, {194, None, Single, Single, Single},
      {195, Single, Single, None, Single},   {196, None, None, Single, Single},   {197, Single, Single, Single, Single},
      {198, Single, Single, None, Double},   {199, Double, Double, None, Single}, {200, Double, None, None, Double},
      {201, None, Double, None, Double},     {202, Double, None, Double, Double}, {203, None, Double, Double, Double},
      {204, Double, Double, None, Double},   {205, None, None, Double, Double},   {206, Double, Double, Double, Double},
      {207, Single, None, Double, Double},   {208, Double, None, Single, Single}, {209, None, Single, Double, Double},
      {210, None, Double, Single, Single},   {211, Double, None, None, Single},   {212, Single, None, None, Double},
      {213, None, Single, None, Double},     {214, None, Double, None, Single},   {215, Double, Double, Single, Single},
      {216, Single, Single, Double, Double}, {217, Single, None, Single, None},   {218, None, Single, None, Single},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE("code " + std::to_string(p.Code));
    ASSERT_EQ(GlyphAdvance(static_cast<uint8_t>(p.Code)), 6);
    EXPECT_EQ(Edge(p.Code, true, 0), p.Up);
    EXPECT_EQ(Edge(p.Code, true, 6), p.Down);
    EXPECT_EQ(Edge(p.Code, false, 0), p.Left);
    EXPECT_EQ(Edge(p.Code, false, 4), p.Right);
  }
}

TEST(Font, BlocksAndShadesFillTheirShareOfTheCell) {
  // Counts set pixels in the drawn cell of 7 rows by 5 columns, so a full block gives 35.
  auto count = [](int code) {
    int n = 0;
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) n += Set(code, r, c);
    return n;
  };
  EXPECT_EQ(count(219), 35);  // full block
  // The three shades must grow strictly denser, and the densest must still leave some pixel of the
  // full block clear.
  EXPECT_LT(count(176), count(177));
  EXPECT_LT(count(177), count(178));
  EXPECT_LT(count(178), count(219));
  // The half blocks of each pair are complements within the drawn cell.
  for (const auto& [a, b] : {std::pair{220, 223}, std::pair{221, 222}})
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) EXPECT_NE(Set(a, r, c), Set(b, r, c)) << a << "/" << b << " row " << r;
}

}  // namespace
