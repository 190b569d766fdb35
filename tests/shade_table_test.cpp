// The whole table built from palettes of one colour: every search ends at colour 0.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "assets/shades.h"
#include "fake_platform.h"
#include "platform/machine.h"
#include "shade_palettes.h"

namespace {

class ShadeTable : public ::testing::Test {
 protected:
  FakePlatform platform_;
  Machine m_{platform_};
  Assets assets_;
};

TEST_F(ShadeTable, PaletteOfOneColourGivesAllZeros) {
  for (const PaletteBytes& palette : {UniformPalette(0, 0, 0), UniformPalette(63, 0, 32)}) {
    std::memcpy(assets_.Palette, palette.data(), PaletteSize);
    // The table as allocated (one byte more than the file), then a guard.
    std::vector<uint8_t> storage(ShadeTableSize + 1 + 64, 0xA5);
    assets_.ShadeTable = storage.data();
    ::testing::internal::CaptureStdout();
    BuildShades(m_, assets_);
    ::testing::internal::GetCapturedStdout();
    for (uint32_t i = 0; i <= ShadeTableSize; ++i) ASSERT_EQ(storage[i], 0) << "byte " << i;
    for (size_t i = ShadeTableSize + 1; i < storage.size(); ++i) ASSERT_EQ(storage[i], 0xA5) << "byte " << i;
  }
}

}  // namespace
