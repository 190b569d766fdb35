#include "assets/assets.h"

#include <cstdio>
#include <cstring>

#include "assets/shades.h"
#include "platform/console.h"
#include "platform/exit_chain.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "world/level.h"

uint16_t TextureCount;
uint8_t** TexturePages;
uint8_t Palette[PaletteSize];
uint8_t* ShadeTable;

namespace {

constexpr const char* WallsFile = "MYWALLS.DAT";
constexpr const char* PaletteFile = "GAMEPAL.DAT";
constexpr const char* ShadesFile = "SHADES.DAT";

// The locations that a failed allocation reports in its run-time error line.
constexpr CodeLocation PageTableSite{0x0003, 0x0004};
constexpr CodeLocation PageSite{0x0003, 0x0005};
constexpr CodeLocation ShadeTableSite{0x0003, 0x0009};

constexpr uint32_t ShadeTableAllocation = ShadeTableSize + 1;

[[noreturn]] void DataFileError(const char* file, const char* problem) {
  std::fprintf(stderr, "roomwalk: %s %s (the data generator roomwalk-makedata writes it)\n", file,
               problem);
  Halt(1);
}

void LoadWalls() {
  ConsoleWrite(" Reading WALLS ");
  std::FILE* file = OpenForReading(WallsFile);
  const int64_t size = file ? FileSize(file) : 0;
  TextureCount = static_cast<uint16_t>(size / TexturePageSize);
  TexturePages = static_cast<uint8_t**>(GetMem(TextureCount * sizeof(uint8_t*), PageTableSite));
  for (uint16_t n = 0; n < TextureCount; ++n) {
    ConsoleWrite(".");
    TexturePages[n] = static_cast<uint8_t*>(GetMem(TexturePageSize, PageSite));
    ReadBytes(file, TexturePages[n], TexturePageSize);
  }
  ConsoleLineEnd();
  if (file == nullptr) DataFileError(WallsFile, "cannot be opened in the working directory");
  CloseFile(file);
  if (TextureCount < HighestTextureUsed) {
    char problem[96];
    std::snprintf(problem, sizeof problem, "holds %u texture pages of 4096 bytes; the level uses %d",
                  TextureCount, HighestTextureUsed);
    DataFileError(WallsFile, problem);
  }
}

void LoadPalette() {
  ConsoleWriteLine(" Reading Palette");
  std::FILE* file = OpenForReading(PaletteFile);
  if (file == nullptr) DataFileError(PaletteFile, "cannot be opened in the working directory");
  const uint32_t got = ReadBytes(file, Palette, PaletteSize);
  CloseFile(file);
  if (got < PaletteSize) DataFileError(PaletteFile, "is shorter than the 768 bytes of a palette");
}

// The lowest-numbered colour with the same red, green and blue as colour 255:
// what the builder finds for colour 255 at full brightness.
uint8_t FullBrightColour255() {
  for (int c = 0;; ++c)
    if (std::memcmp(Palette + 3 * c, Palette + 3 * 255, 3) == 0) return static_cast<uint8_t>(c);
}

// The shade file is a cache of the palette: one older than the palette was
// built from another palette and is treated as missing.
bool ReadShades() {
  if (ModifiedLater(PaletteFile, ShadesFile)) return false;
  std::FILE* file = OpenForReading(ShadesFile);
  if (file == nullptr) return false;
  const bool whole = FileSize(file) >= ShadeTableSize;
  if (whole) {
    ConsoleWriteLine(" Reading Shades");
    ReadBytes(file, ShadeTable, ShadeTableSize);
  }
  CloseFile(file);
  return whole;
}

void LoadShades() {
  ShadeTable = static_cast<uint8_t*>(GetMem(ShadeTableAllocation, ShadeTableSite));
  if (ReadShades()) {
    ShadeTable[ShadeTableSize] = FullBrightColour255();
    return;
  }
  BuildShades();
  WriteWholeFile(ShadesFile, ShadeTable, ShadeTableSize);  // a cache: failing to write is harmless
}

}  // namespace

void LoadAssets() {
  CompleteWallLengths();
  LoadWalls();
  LoadPalette();
  LoadShades();
}

void FreeAssets() {
  for (uint16_t n = 0; n < TextureCount; ++n) FreeMem(TexturePages[n], TexturePageSize);
  FreeMem(TexturePages, TextureCount * sizeof(uint8_t*));
  FreeMem(ShadeTable, ShadeTableAllocation);
  TexturePages = nullptr;
  ShadeTable = nullptr;
}

void ResetAssets() {
  TextureCount = 0;
  TexturePages = nullptr;
  ShadeTable = nullptr;
  std::memset(Palette, 0, sizeof Palette);
}
