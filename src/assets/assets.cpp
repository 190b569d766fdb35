#include "assets/assets.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/shades.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "platform/exit_chain.h"
#include "platform/exit_codes.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "world/world.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

constexpr const char* WallsFile = "MYWALLS.DAT";
constexpr const char* PaletteFile = "GAMEPAL.DAT";
constexpr const char* ShadesFile = "SHADES.DAT";

// The locations that a failed allocation reports in its run-time error line.
constexpr CodeLocation PageTableSite{0x0003, 0x0004};
constexpr CodeLocation PageSite{0x0003, 0x0005};
constexpr CodeLocation ShadeTableSite{0x0003, 0x0009};

constexpr uint32_t ShadeTableAllocation = ShadeTableSize + 1;

// Ends the run; the loader then returns at once.
void DataFileError(Machine& m, const char* file, const std::string& problem,
                   const std::string& path = {}) {
  const char* remedy = file == ShadesFile ? "roomwalk builds it when it is missing"
                                          : "the data generator roomwalk-makedata writes it";
  std::fprintf(stderr, "roomwalk: %s %s (%s)\n", path.empty() ? DataFilePath(m, file).c_str() : path.c_str(),
               problem.c_str(), remedy);
  Halt(m, DataFileErrorCode);
}

// The page table takes the same room on every host, whatever the size of a
// pointer there, so that the memory figures of the console are the same.
constexpr uint32_t PageReferenceSize = 8;
static_assert(sizeof(uint8_t*) <= PageReferenceSize);

// The page table's size for a file of this many pages, held in 32 bits: a
// table that could not be held asks for more than the heap has.
uint32_t PageTableBytes(uint64_t pages) {
  const uint64_t bytes = pages * PageReferenceSize;
  return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

void LoadWalls(Machine& m, Assets& a, const Level& level) {
  ConsoleWrite(m, " Reading WALLS ");
  std::string problem;
  std::FILE* file = OpenForReading(DataFilePath(m, WallsFile).c_str(), &problem);
  // Counted without a wrap: a file of 65536 pages or more does not fit the
  // heap, which ends the load with its run-time error as any other too large.
  const uint64_t pages = file ? static_cast<uint64_t>(FileSize(file)) / TexturePageSize : 0;
  a.TexturePages = static_cast<uint8_t**>(GetMem(m, PageTableBytes(pages), PageTableSite));
  for (uint64_t n = 0; a.TexturePages != nullptr && n < pages; ++n) {
    ConsoleWrite(m, ".");
    a.TexturePages[n] = static_cast<uint8_t*>(GetMem(m, TexturePageSize, PageSite));
    if (a.TexturePages[n] == nullptr) break;
    ReadBytes(file, a.TexturePages[n], TexturePageSize);
  }
  if (RunHasEnded(m)) {  // the heap could not hold them
    if (file != nullptr) CloseFile(file);
    return;
  }
  a.TextureCount = static_cast<uint16_t>(pages);  // the heap holds fewer than 4096 pages
  ConsoleLineEnd(m);
  if (file == nullptr) return DataFileError(m, WallsFile, "cannot be read: " + problem);
  CloseFile(file);
  LevelError error;
  if (CheckLevelTextures(level, a.TextureCount, error)) return;
  if (!level.Source.empty()) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return Halt(m, DataFileErrorCode);
  }
  char text[96];
  std::snprintf(text, sizeof text, "holds %u texture pages of 4096 bytes; the level uses %d", a.TextureCount,
                HighestTextureNumber(level));
  DataFileError(m, WallsFile, text);
}

void LoadPalette(Machine& m, Assets& a) {
  ConsoleWriteLine(m, " Reading Palette");
  std::string problem;
  std::FILE* file = OpenForReading(DataFilePath(m, PaletteFile).c_str(), &problem);
  if (file == nullptr) return DataFileError(m, PaletteFile, "cannot be read: " + problem);
  const uint32_t got = ReadBytes(file, a.Palette, PaletteSize);
  CloseFile(file);
  if (got < PaletteSize) DataFileError(m, PaletteFile, "is shorter than the 768 bytes of a palette");
}

// The lowest-numbered colour with the same red, green and blue as colour 255:
// what the builder finds for colour 255 at full brightness.
uint8_t FullBrightColour255(const uint8_t* palette) {
  for (int c = 0;; ++c)
    if (std::memcmp(palette + 3 * c, palette + 3 * 255, 3) == 0) return static_cast<uint8_t>(c);
}

// A table is used only when all its bytes were read: a short file, a read
// error or a file cut by another writer gives a table that is built instead.
// A missing or unreadable file is built too; anything but a regular file is
// refused, as with the other data files. The shade file is a cache of the
// palette: one older than the palette was built from another palette and is
// treated as missing.
bool ReadShades(Machine& m, Assets& a, const std::string& path) {
  std::string problem;
  std::FILE* file = OpenForReading(path.c_str(), &problem);
  if (file == nullptr) {
    if (errno != ENOENT && errno != EACCES && errno != EPERM)
      DataFileError(m, ShadesFile, "cannot be read: " + problem, path);
    return false;
  }
  const bool whole = !ModifiedLater(DataFilePath(m, PaletteFile).c_str(), path.c_str()) &&
                     ReadBytes(file, a.ShadeTable, ShadeTableSize) == ShadeTableSize;
  CloseFile(file);
  if (whole) ConsoleWriteLine(m, " Reading Shades");
  return whole;
}

void LoadShades(Machine& m, Assets& a) {
  a.ShadeTable = static_cast<uint8_t*>(GetMem(m, ShadeTableAllocation, ShadeTableSite));
  if (a.ShadeTable == nullptr) return;
  // A set that is never written to may have a table of its own, and else one
  // kept for it in the cache.
  const std::string beside = DataFilePath(m, ShadesFile);
  const std::string kept = m.ShadesCache ? *m.ShadesCache : beside;
  if (ReadShades(m, a, beside) || (!RunHasEnded(m) && kept != beside && !kept.empty() && ReadShades(m, a, kept))) {
    a.ShadeTable[ShadeTableSize] = FullBrightColour255(a.Palette);
    return;
  }
  if (RunHasEnded(m)) return;  // the file is there but cannot be read
  BuildShades(m, a);
  if (kept.empty()) return;
  // A cache: failing to write it costs the next start a build.
  std::string ignored;
  if (kept != beside && kept.rfind('/') != std::string::npos) MakeWritableFolder(kept.substr(0, kept.rfind('/')), ignored);
  ReplaceFile(kept, a.ShadeTable, ShadeTableSize, ignored);
}

}  // namespace

void LoadAssets(Machine& m, Assets& assets, World& world, const Level& level) {
  CompleteWallLengths(world);
  LoadWalls(m, assets, level);
  if (!RunHasEnded(m)) LoadPalette(m, assets);
  if (!RunHasEnded(m)) LoadShades(m, assets);
}

void FreeAssets(Machine& m, Assets& assets) {
  for (uint16_t n = 0; n < assets.TextureCount; ++n) FreeMem(m, assets.TexturePages[n], TexturePageSize);
  FreeMem(m, assets.TexturePages, PageTableBytes(assets.TextureCount));
  FreeMem(m, assets.ShadeTable, ShadeTableAllocation);
  assets.TexturePages = nullptr;
  assets.ShadeTable = nullptr;
}
