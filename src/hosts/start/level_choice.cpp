#include "hosts/start/level_choice.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "assets/assets.h"
#include "platform/exit_codes.h"
#include "platform/files.h"
#include "platform/printable_text.h"
#include "world/level.h"
#include "world/level_check.h"
#include "world/level_file.h"

namespace {

// A nonzero TextureLine is enough, even if no room or wall uses the number. Rooms are counted from
// 1 and walls from 0, hence the different loop bounds.
bool UsesTexture(const Level& level, int t) {
  if (level.TextureLine[t] != 0) return true;
  for (int r = 1; r <= level.RoomCount; ++r)
    if (level.Rooms[r].CeilingTexture == t || level.Rooms[r].FloorTexture == t) return true;
  for (int i = 0; i < level.WallCount; ++i)
    if (level.Walls[i].Texture == t) return true;
  return false;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The classic lifts always, each other kind of mover, the switches and the
// things when the level has them.
std::string MoversText(const Level& level) {
  std::string text;
  for (const MoverKindRow& kind : MoverKinds()) {
    int count = 0;
    for (int i = 0; i < level.MoverCount; ++i) count += level.Movers[i].Kind == kind.Kind;
    if (count == 0 && kind.Kind != MoverKind::Lift) continue;
    text += (text.empty() ? "" : ", ") + Plural(count, std::string(kind.Noun).c_str(), std::string(kind.Nouns).c_str());
  }
  int switches = 0;
  for (int i = 0; i < level.WallCount; ++i) switches += level.SwitchTarget[i] != 0;
  if (switches > 0) text += ", " + Plural(switches, "switch", "switches");
  if (level.ThingCount > 0) text += ", " + Plural(level.ThingCount, "thing", "things");
  return text;
}

}  // namespace

std::string TextureNumbersText(const Level& level) {
  std::string text;
  for (int t = 1; t <= 255; ++t) {
    if (!UsesTexture(level, t)) continue;
    // Runs are drawn together: 1, 2, 3 and 7 become "1-3, 7". Moving t to the run's end lets the
    // outer loop go on behind it.
    int last = t;
    while (last < 255 && UsesTexture(level, last + 1)) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(t) + (last > t ? "-" + std::to_string(last) : "");
    t = last;
  }
  return text;
}

// Warnings are printed and the run goes on.
bool ChooseLevelFile(const std::string& path, Level& level) {
  std::string text;
  LevelError error;
  if (!ReadLevelText(path, text, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return false;
  }
  for (const LevelMessage& message : CheckLevel(text, path)) std::fprintf(stderr, "%s\n", message.Text.c_str());
  return ReadLevel(text, path, level, error);  // when not, the check above has said why
}

LevelCheckResult CheckLevelCommand(const std::string& path, bool strict, const TextureSetFinder& findSet) {
  LevelCheckResult result;
  LevelError error;
  if (!ReadLevelText(path, result.Text, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    result.ExitCode = DataFileErrorCode;
    return result;
  }
  // The pages of the set that the level's textures line names, when it is
  // found; else of the working directory's MYWALLS.DAT; else, as a run
  // would, of the classic set.
  std::string wallsFile = "MYWALLS.DAT", wallsName = "MYWALLS.DAT";
  const auto named = std::make_unique<Level>();
  std::string setName;
  if (findSet && ReadLevel(result.Text, path, *named, error) && !named->Textures.empty()) {
    if (findSet(named->Textures)) {
      setName = named->Textures;
    } else {
      std::fprintf(stderr, "roomwalk: %s: the texture set '%s' that the level names is not found\n",
                   PrintableText(path).c_str(), named->Textures.c_str());
    }
  }
  if (setName.empty() && findSet && !IsRegularFile(wallsFile) && findSet(DefaultSetName)) setName = DefaultSetName;
  if (!setName.empty()) {
    wallsFile = *findSet(setName) + "/MYWALLS.DAT";
    wallsName = "MYWALLS.DAT of the set " + setName;
  }
  int pages = -1;
  if (std::FILE* walls = OpenForReading(wallsFile.c_str())) {
    pages = static_cast<int>(FileSize(walls) / TexturePageSize);
    CloseFile(walls);
  }
  result.Messages = CheckLevel(result.Text, path, pages);
  for (const LevelMessage& message : result.Messages) std::fprintf(stderr, "%s\n", message.Text.c_str());
  if (HasError(result.Messages) || (strict && !result.Messages.empty())) {
    result.ExitCode = DataFileErrorCode;
    return result;
  }
  Level level;
  ReadLevel(result.Text, path, level, error);  // it reads: the check has passed
  std::string textures = "textures " + TextureNumbersText(level);
  textures += pages >= 0 ? " (" + wallsName + " has " + Plural(pages, "page", "pages") + ")"
                         : " (not checked: no MYWALLS.DAT here)";
  const std::string title = level.Title.empty() ? "" : " \"" + level.Title + "\":";
  std::printf("%s:%s %s, %s, %s, %s, %s\n", PrintableText(path).c_str(), title.c_str(),
              Plural(level.RoomCount, "room", "rooms").c_str(), Plural(level.WallCount, "wall", "walls").c_str(),
              Plural(PortalPairs(level), "portal pair", "portal pairs").c_str(), MoversText(level).c_str(),
              textures.c_str());
  return result;
}
