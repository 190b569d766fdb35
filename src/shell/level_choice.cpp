/*
 * Reads a level file into one static Level, then either puts it in play or checks it and prints a
 * summary. Both entry points fill the same object, so a later read goes into the level an earlier
 * one chose. A file that fails to read ends the call with its error on standard error.
 */
#include "shell/level_choice.h"

#include <cstdio>
#include <memory>

#include "assets/assets.h"
#include "platform/files.h"
#include "world/level_description.h"
#include "world/level_file.h"

namespace {

// The chosen level outlives the run that plays it.
Level& ChosenLevel() {
  // Built at the first call and kept until the process exits, so the reference given to UseLevel
  // stays valid after ChooseLevelFile returns.
  static const auto level = std::make_unique<Level>();
  return *level;
}

bool UsesTexture(const Level& level, int t) {
  // A nonzero TextureLine entry counts as use by itself, even when no surface carries the texture.
  if (level.TextureLine[t] != 0) return true;
  // Rooms are numbered from 1 to RoomCount inclusive, while walls start at 0.
  for (int r = 1; r <= level.RoomCount; ++r)
    if (level.Rooms[r].CeilingTexture == t || level.Rooms[r].FloorTexture == t) return true;
  for (int i = 0; i < level.WallCount; ++i)
    if (level.Walls[i].Texture == t) return true;
  return false;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string TextureNumbersText(const Level& level) {
  std::string text;
  // Texture 0 is not listed.
  for (int t = 1; t <= 255; ++t) {
    if (!UsesTexture(level, t)) continue;
    int last = t;
    while (last < 255 && UsesTexture(level, last + 1)) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(t) + (last > t ? "-" + std::to_string(last) : "");
    // Resumes after the run just written. With 1 to 4 and 7 in use, t = 1 finds last = 4 and
    // writes "1-4", the search goes on at 5, and 7 adds ", 7".
    t = last;
  }
  return text;
}

bool ChooseLevelFile(const std::string& path) {
  LevelError error;
  if (!ReadLevelFile(path, ChosenLevel(), error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return false;
  }
  UseLevel(ChosenLevel());
  return true;
}

int CheckLevelCommand(const std::string& path,
                      const std::function<std::optional<std::string>(const std::string&)>& findSet) {
  Level& level = ChosenLevel();
  LevelError error;
  if (!ReadLevelFile(path, level, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return 1;
  }
  std::string textures = "textures " + TextureNumbersText(level);
  std::string wallsFile = "MYWALLS.DAT", wallsName = "MYWALLS.DAT";
  // A set that is not found is reported but does not fail the check: the names above still point
  // at the working directory's file, which is tried next.
  if (!level.Textures.empty() && findSet) {
    if (const std::optional<std::string> set = findSet(level.Textures)) {
      wallsFile = *set + "/MYWALLS.DAT";
      wallsName = "MYWALLS.DAT of the set " + level.Textures;
    } else {
      std::fprintf(stderr, "roomwalk: %s: the texture set '%s' that the level names is not found\n", path.c_str(),
                   level.Textures.c_str());
    }
  }
  if (std::FILE* walls = OpenForReading(wallsFile.c_str())) {
    // The division drops an incomplete last page, so a file of two and a half pages counts as 2.
    const int pages = static_cast<int>(FileSize(walls) / TexturePageSize);
    CloseFile(walls);
    if (!CheckLevelTextures(level, pages, error)) {
      std::fprintf(stderr, "%s\n", error.Text().c_str());
      return 1;
    }
    textures += " (" + wallsName + " has " + Plural(pages, "page", "pages") + ")";
  } else {
    // Without a walls file the level still passes; the summary says that its texture numbers were
    // not compared.
    textures += " (not checked: no MYWALLS.DAT here)";
  }
  // The title brings its own leading space and colon, so an empty one leaves just "path: " before
  // the counts.
  const std::string title = level.Title.empty() ? "" : " \"" + level.Title + "\":";
  std::printf("%s:%s %s, %s, %s, %s, %s\n", path.c_str(), title.c_str(),
              Plural(level.RoomCount, "room", "rooms").c_str(), Plural(level.WallCount, "wall", "walls").c_str(),
              Plural(PortalPairs(level), "portal pair", "portal pairs").c_str(),
              Plural(level.LiftCount, "lift", "lifts").c_str(), textures.c_str());
  return 0;
}
