// The view held by columns: loading rows of a frame into the buffer and
// storing them back is exact for every shape, whole blocks, blocks that
// overlap at the edges, and buffers smaller than one block, with each
// path's copy loops; and a pixel the renderer stores lands where the frame
// shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/column_buffer.h"
#include "render/pixel_path.h"

namespace {

struct Shape {
  int Width, Height, FirstRow, LastRow;
};

const Shape Shapes[] = {
    {320, 200, 15, 155},   // the classic view's rows
    {854, 400, 30, 311},   // wider than whole wide blocks
    {64, 16, 0, 15},       // one wide block exactly
    {65, 40, 3, 35},       // a block's width and a column more
    {17, 30, 5, 20},       // narrower than a wide block
    {15, 40, 0, 39},       // narrower than any block
    {100, 40, 10, 24},     // fewer rows than a block
    {320, 200, 155, 155},  // one row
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
    const PixelStore store = LoadColumns(buffer, frame, s.FirstRow, s.LastRow, GetParam());
    std::vector<uint8_t> expected = pixels;
    for (int row = s.FirstRow; row <= s.LastRow; ++row)
      for (int col = 0; col < s.Width; ++col) {
        ASSERT_EQ(*store.At(col, row), frame.At(col, row)) << s.Width << "x" << s.Height << " at " << col << "," << row;
        const auto drawn = static_cast<uint8_t>(random());
        *store.At(col, row) = drawn;
        expected[static_cast<size_t>(row) * stride + col] = drawn;
      }
    StoreColumns(buffer, frame, GetParam());
    EXPECT_EQ(pixels, expected) << s.Width << "x" << s.Height << ", rows " << s.FirstRow << " to " << s.LastRow;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, ColumnBufferTest, ::testing::Values(PixelPath::Portable, PixelPath::Avx512Vbmi),
                         [](const auto& info) { return std::string(PixelPathName(info.param)); });

}  // namespace
