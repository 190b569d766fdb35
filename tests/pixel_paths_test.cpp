// The vector pixel loops against the portable ones, on cases the recorded
// walks may not reach: every texel and shade byte (255 among them, which
// reads the next shade row's first byte), coordinates that wrap at 16 bits,
// each fraction width, every length from one pixel to several blocks, and
// both layouts: pixels next to each other, and a stride apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/pixel_path.h"
#include "render/slice_column.h"
#include "render/span_run.h"

namespace {

constexpr int Stride = 67;  // odd, so that no column lies on an aligned address
constexpr int MaxCount = 300;

struct Tables {
  Tables() {
    std::mt19937 random(23);
    for (auto& b : Page) b = static_cast<uint8_t>(random());
    for (int i = 0; i < 64; ++i) Page[i] = static_cast<uint8_t>(255 - i);  // the column of u = 0 holds 255
    for (auto& b : Shades) b = static_cast<uint8_t>(random());
  }
  uint8_t Page[4096];
  uint8_t Shades[2 * 255 + 1];  // two shade rows and the byte after
};

class PixelPathsTest : public ::testing::TestWithParam<PixelPath> {
 protected:
  void SetUp() override {
    if (!PixelPathRuns(GetParam())) GTEST_SKIP() << PixelPathName(GetParam()) << " is not on this CPU";
  }
  Tables t;
};

TEST_P(PixelPathsTest, WallColumnsGiveThePortableBytes) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 4000; ++trial) {
    const int count = 1 + static_cast<int>(random() % MaxCount);
    const int stride = trial % 2 == 0 ? Stride : 1;
    SliceColumn slice{nullptr,
                      stride,
                      count,
                      static_cast<uint16_t>(random()),
                      static_cast<uint16_t>(trial % 3 == 0 ? random() : random() % 1024),
                      8 + static_cast<int>(random() % 3),
                      t.Page + 64 * (random() % 64),
                      t.Shades + 255 * (random() % 2)};
    std::vector<uint8_t> expected(static_cast<size_t>(MaxCount + 1) * stride + 1, 0xA5), got = expected;
    slice.Pixel = expected.data() + 1;
    DrawSliceColumnPortable(slice);
    slice.Pixel = got.data() + 1;
    DrawSliceColumn(slice, GetParam());
    ASSERT_EQ(got, expected) << "count " << count << ", stride " << stride << ", v " << slice.V << ", step "
                             << slice.VStep << ", shift " << slice.Shift;
  }
}

TEST_P(PixelPathsTest, FloorAndCeilingRunsGiveThePortableBytes) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 4000; ++trial) {
    const int count = 1 + static_cast<int>(random() % MaxCount);
    const int step = trial % 2 == 0 ? 1 : Stride;
    SpanRun run{nullptr,
                step,
                count,
                static_cast<uint16_t>(random()),
                static_cast<uint16_t>(random()),
                static_cast<uint16_t>(trial % 3 == 0 ? random() : random() % 2048 - 1024),
                static_cast<uint16_t>(trial % 3 == 0 ? random() : random() % 2048 - 1024),
                t.Shades + 255 * (random() % 2),
                t.Page,
                8 + static_cast<int>(random() % 3)};
    std::vector<uint8_t> expected(static_cast<size_t>(MaxCount + 1) * step + 1, 0x5A), got = expected;
    run.Pixel = expected.data() + 1;
    DrawSpanRunPortable(run);
    run.Pixel = got.data() + 1;
    DrawSpanRun(run, GetParam());
    ASSERT_EQ(got, expected) << "count " << count << ", step " << step << ", u " << run.U << ", v " << run.V
                             << ", shift " << run.Shift;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, PixelPathsTest, ::testing::ValuesIn(BuiltPixelPaths),
                         [](const auto& info) { return std::string(PixelPathName(info.param)); });

TEST(PixelPathTest, TheFastestPathRunsHere) {
  EXPECT_TRUE(PixelPathRuns(PixelPath::Portable));
  EXPECT_TRUE(PixelPathRuns(FastestPixelPath()));
}

}  // namespace
