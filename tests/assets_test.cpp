#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "assets/assets.h"
#include "platform/headless/headless_platform.h"
#include "platform/heap.h"
#include "shell/main_loop.h"
#include "test_support.h"

namespace {

// Loads the assets in-process from a data directory whose colour 255 repeats
// colour 3, so the byte past the file's table has a known answer.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePlatform(&platform_);
    ResetEngine();
    dir_ = MakeDataDir(false);
    std::string palette = ReadFile(dir_ + "/GAMEPAL.DAT");
    palette.replace(3 * 255, 3, palette.substr(3 * 3, 3));
    WriteFile(dir_ + "/GAMEPAL.DAT", palette);
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    ResetEngine();
    UsePlatform(nullptr);
  }

  void Load() {
    ::testing::internal::CaptureStdout();
    LoadAssets();
    console_ = ::testing::internal::GetCapturedStdout();
  }

  HeadlessPlatform platform_{{}, {}};
  std::string dir_;
  std::filesystem::path home_;
  std::string console_;
};

TEST_F(AssetsTest, TheByteAfterTheTableHoldsColour255AtFullBrightness) {
  Load();
  EXPECT_NE(console_.find("Building Shades"), std::string::npos);
  EXPECT_EQ(ShadeTable[ShadeTableSize], 3) << "built";
  ShadeTable[ShadeTableSize] = 77;  // the heap gives the same block back: leave it stale
  FreeAssets();

  WriteFile("SHADES.DAT", std::string(ShadeTableSize, '\x09'));
  Load();
  EXPECT_NE(console_.find(" Reading Shades\n"), std::string::npos);
  EXPECT_EQ(ShadeTable[ShadeTableSize - 1], 9);
  EXPECT_EQ(ShadeTable[ShadeTableSize], 3) << "read: computed from the palette, not the file";
  FreeAssets();
}

TEST_F(AssetsTest, FreeingGivesBackEveryBlock) {
  const int32_t before = FreeMemory();
  Load();
  EXPECT_LT(FreeMemory(), before);
  EXPECT_GE(TextureCount, 4);
  FreeAssets();
  EXPECT_EQ(FreeMemory(), before);
}

}  // namespace
