// The view held by columns: loading rows of a frame into the buffer and
// storing them back is exact for every shape, whole blocks, blocks that
// overlap at the edges, and buffers smaller than one block, with each
// path's copy loops; a pixel the renderer stores lands where the frame
// shows it; and a strip of the frame's columns is loaded and stored without
// a pixel beside it touched, since other threads draw there meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/column_buffer.h"
#include "render/pixel_path.h"

namespace {

struct Shape {
  int Width, Height, FirstRow, LastRow;
  int FirstColumn = 0, LastColumn = Width - 1;
};

const Shape Shapes[] = {
    {320, 200, 15, 155},            // the classic view's rows
    {854, 400, 30, 311},            // wider than whole wide blocks
    {64, 16, 0, 15},                // one wide block exactly
    {65, 40, 3, 35},                // a block's width and a column more
    {17, 30, 5, 20},                // narrower than a wide block
    {15, 40, 0, 39},                // narrower than any block
    {100, 40, 10, 24},              // fewer rows than a block
    {320, 200, 155, 155},           // one row
    {320, 200, 15, 155, 101, 230},  // strips: two wide blocks, overlapping
    {854, 400, 30, 311, 300, 853},  // to the frame's last column
    {200, 40, 0, 39, 37, 100},      // one wide block exactly
    {200, 40, 0, 39, 37, 60},       // narrower than a wide block
    {200, 40, 0, 39, 190, 199},     // narrower than any block
    {320, 200, 15, 155, 7, 7},      // one column
};

class ColumnBufferTest : public ::testing::TestWithParam<PixelPath> {
 protected:
  void SetUp() override {
    if (!PixelPathRuns(GetParam())) GTEST_SKIP() << PixelPathName(GetParam()) << " is not on this CPU";
  }
};

TEST_P(ColumnBufferTest, ColumnsHoldTheFramesRowsAndGiveBackWhatWasDrawn) {
  std::mt19937 random(11);
  for (const Shape& s : Shapes) {
    const int stride = s.Width + 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * s.Height);
    for (auto& p : pixels) p = static_cast<uint8_t>(random());
    const Frame frame{pixels.data(), s.Width, s.Height, stride};
    ColumnBuffer buffer;
    const PixelStore store = LoadColumns(buffer, frame, s.FirstRow, s.LastRow, s.FirstColumn, s.LastColumn, GetParam());
    std::vector<uint8_t> expected = pixels;
    for (int row = s.FirstRow; row <= s.LastRow; ++row)
      for (int col = s.FirstColumn; col <= s.LastColumn; ++col) {
        ASSERT_EQ(*store.At(col, row), frame.At(col, row)) << s.Width << "x" << s.Height << " at " << col << "," << row;
        const auto drawn = static_cast<uint8_t>(random());
        *store.At(col, row) = drawn;
        expected[static_cast<size_t>(row) * stride + col] = drawn;
      }
    // Another thread's pixels, changed meanwhile, are left as it made them.
    for (int row = 0; row < s.Height; ++row)
      for (int col = 0; col < s.Width; ++col)
        if (row < s.FirstRow || row > s.LastRow || col < s.FirstColumn || col > s.LastColumn) {
          const auto other = static_cast<uint8_t>(random());
          pixels[static_cast<size_t>(row) * stride + col] = other;
          expected[static_cast<size_t>(row) * stride + col] = other;
        }
    StoreColumns(buffer, frame, GetParam());
    EXPECT_EQ(pixels, expected) << s.Width << "x" << s.Height << ", rows " << s.FirstRow << " to " << s.LastRow
                                << ", columns " << s.FirstColumn << " to " << s.LastColumn;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ColumnBufferTest, ::testing::Values(PixelPath::Portable, PixelPath::Avx512Vbmi),
                         [](const auto& info) { return std::string(PixelPathName(info.param)); });

}  // namespace
