#include <gtest/gtest.h>

#include "assets/assets.h"
#include "hosts/headless/headless_platform.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

TEST(TrigTablesTest, HoldTheRoundedValues) {
  TrigTables trig;
  BuildTrigTables(trig);
  const int16_t* SinTable = trig.SinTable;
  const int16_t* CosTable = trig.CosTable;
  const std::pair<int, int> sines[] = {{0, 0},      {1, 6},      {2, 13},     {32, 181},   {62, 256},
                                       {63, 256},   {64, 256},   {65, 256},   {66, 256},   {128, 0},
                                       {155, -157}, {160, -181}, {190, -256}, {192, -256}, {194, -256}};
  for (const auto& [i, v] : sines) EXPECT_EQ(SinTable[i], v) << "SinTable[" << i << "]";
  EXPECT_EQ(CosTable[0], 256);
  EXPECT_EQ(CosTable[64], 0);
  EXPECT_EQ(CosTable[128], -256);
  EXPECT_EQ(CosTable[192], 0);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(SinTable[i], CosTable[(i - 64) & 255]) << i;
    EXPECT_EQ(SinTable[(256 - i) & 255], -SinTable[i]) << i;
    EXPECT_EQ(CosTable[(256 - i) & 255], CosTable[i]) << i;
  }
}

TEST(InitVideoTest, FillsTheScreenWithColourOneAndUploadsThePalette) {
  struct PaletteSpy : HeadlessPlatform {
    PaletteSpy() : HeadlessPlatform({}, {}) {}
    void UploadPalette(const uint8_t* rgb6) override { Uploaded.assign(rgb6, rgb6 + 768); }
    std::vector<uint8_t> Uploaded;
  } spy;
  Machine m{spy};
  m.Video.FrameBuffer.assign(m.Video.FrameBuffer.size(), 9);
  uint8_t Palette[PaletteSize];
  for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(i % 64);
  InitVideo(m, Palette);
  ASSERT_EQ(m.Video.FrameBuffer.size(), static_cast<size_t>(FrameBufferSize));
  for (uint8_t p : m.Video.FrameBuffer) ASSERT_EQ(p, 1);
  EXPECT_EQ(spy.Uploaded, std::vector<uint8_t>(Palette, Palette + PaletteSize));
  EXPECT_EQ(m.Video.Trig.SinTable[64], 256);
}

}  // namespace
