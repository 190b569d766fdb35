#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "assets/assets.h"
#include "hosts/headless/headless_platform.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "test_support.h"
#include "world/level.h"

namespace {

// Loads the assets in-process from a data directory whose colour 255 repeats
// colour 3, so the byte past the file's table has a known answer.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeDataDir(false);
    std::string palette = ReadFile(dir_ + "/GAMEPAL.DAT");
    palette.replace(3 * 255, 3, palette.substr(3 * 3, 3));
    WriteFile(dir_ + "/GAMEPAL.DAT", palette);
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override { std::filesystem::current_path(home_); }

  void Load() {
    ::testing::internal::CaptureStdout();
    LoadAssets(m_, assets_, world_, level_);
    console_ = ::testing::internal::GetCapturedStdout();
  }

  // Members are initialised in this order: m_ needs platform_, and world_ copies from level_.
  HeadlessPlatform platform_{{}, {}};
  Machine m_{platform_};
  Level level_ = BuiltInLevel();
  World world_ = level_;
  Assets assets_;
  std::string dir_;
  std::filesystem::path home_;
  std::string console_;
};

TEST_F(AssetsTest, TheByteAfterTheTableHoldsColour255AtFullBrightness) {
  Load();
  EXPECT_NE(console_.find("Building Shades"), std::string::npos);
  EXPECT_EQ(assets_.ShadeTable[ShadeTableSize], 3) << "built";
  assets_.ShadeTable[ShadeTableSize] = 77;  // the heap gives the same block back: leave it stale
  FreeAssets(m_, assets_);

  // The file holds only nines and stops before the extra byte, so a 3 there can come neither from
  // it nor from the stale 77.
  WriteFile("SHADES.DAT", std::string(ShadeTableSize, '\x09'));
  Load();
  EXPECT_NE(console_.find(" Reading Shades\n"), std::string::npos);
  EXPECT_EQ(assets_.ShadeTable[ShadeTableSize - 1], 9);
  EXPECT_EQ(assets_.ShadeTable[ShadeTableSize], 3) << "read: computed from the palette, not the file";
  FreeAssets(m_, assets_);
}

TEST_F(AssetsTest, FreeingGivesBackEveryBlock) {
  // Taken before loading, so the last check compares the heap with its state before any asset
  // block existed.
  const int32_t before = FreeMemory(m_);
  Load();
  EXPECT_LT(FreeMemory(m_), before);
  EXPECT_GE(assets_.TextureCount, 4);
  FreeAssets(m_, assets_);
  EXPECT_EQ(FreeMemory(m_), before);
}

}  // namespace
