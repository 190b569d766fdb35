// The texture pages, the palette and the shade table, loaded once at start-up.
#pragma once
#include <cstdint>

struct Level;
struct Machine;
struct World;

constexpr uint32_t TexturePageSize = 4096;  // 64 columns of 64 texels, byte u * 64 + v
constexpr int ShadeLevels = 255;            // ShadeLevel 0 (dark) .. 254 (full)
constexpr uint32_t ShadeTableSize = 65025;  // 255 rows of 255 bytes, as in SHADES.DAT
constexpr int PaletteSize = 768;

struct Assets {
  uint16_t TextureCount = 0;
  uint8_t** TexturePages = nullptr;  // TextureCount pages; texture number n is TexturePages[n - 1]
  // 256 colours of 6-bit red, green, blue.
  uint8_t Palette[PaletteSize] = {};
  // Colour c at level L is byte L * 255 + c. The table holds one byte more
  // than the file: colour 255 at level 254, which would lie just past it.
  uint8_t* ShadeTable = nullptr;
};

inline const uint8_t* TexturePageOf(const Assets& assets, uint8_t textureNumber) {
  return assets.TexturePages[textureNumber - 1];
}

// Completes the world's wall lengths, then reads the data files; the level
// is what the texture pages are checked against.
void LoadAssets(Machine& m, Assets& assets, World& world, const Level& level);
void FreeAssets(Machine& m, Assets& assets);
