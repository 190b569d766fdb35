#include "hosts/catalogue/run_files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/catalogue/catalogue.h"
#include "platform/printable_text.h"

namespace {

constexpr int NotFound = 1;  // as a level or data file that is missing

// One of that name that cannot be used says why; else the list of what there is.
int Missing(const char* what, const std::string& name, const std::vector<CatalogueFolder>& folders,
            const std::vector<CatalogueEntry>& entries) {
  for (const CatalogueEntry& entry : entries)
    if (entry.Name == name && entry.About.rfind(UnusableMark, 0) == 0) {
      std::fprintf(stderr, "roomwalk: the %s named '%s' is %s %s\n", what, PrintableText(name).c_str(),
                   PrintableText(entry.Path).c_str(), PrintableText(entry.About).c_str());
      return NotFound;
    }
  // A name is looked for among the sets and levels, never in the working
  // directory: one there of that name is given as a path.
  std::error_code failed;
  const std::string here = std::filesystem::exists(name, failed)
                               ? " (to run the one in this folder, give it as ./" + PrintableText(name) + ")"
                               : "";
  std::fprintf(stderr, "roomwalk: no %s named '%s'%s; this is what there is:\n%s", what, PrintableText(name).c_str(),
               here.c_str(), CatalogueText(folders).c_str());
  return NotFound;
}

}  // namespace

int FindNamedFiles(const RunFiles& asked, std::string& levelFile, std::string& dataFolder) {
  levelFile = asked.Level;
  dataFolder = asked.DataDir;
  const bool levelByName = !asked.Level.empty() && IsLevelName(asked.Level);
  const bool setByName = !asked.Textures.empty() && IsTextureSetName(asked.Textures);
  if (!asked.Textures.empty() && !setByName) dataFolder = asked.Textures;
  if (!levelByName && !setByName) return 0;
  const std::vector<CatalogueFolder> folders = CatalogueFolders();
  if (setByName) {
    const std::optional<std::string> set = FindTextureSet(asked.Textures, folders);
    if (!set) return Missing("texture set", asked.Textures, folders, ListTextureSets(folders));
    dataFolder = *set;
  }
  if (levelByName) {
    const std::optional<std::string> found = FindLevel(asked.Level, folders);
    if (!found) return Missing("level", asked.Level, folders, ListLevels(folders));
    levelFile = *found;
  }
  return 0;
}

std::optional<std::string> LevelTextureSet(const Level& level, const RunFiles& asked, const std::string& levelFile) {
  if (level.Textures.empty() || !asked.Textures.empty() || !asked.DataDir.empty()) return std::nullopt;
  if (std::optional<std::string> set = FindTextureSet(level.Textures, CatalogueFolders())) return set;
  std::fprintf(stderr,
               "roomwalk: %s: the texture set '%s' that the level names is not found (roomwalk --list shows "
               "those there are); running on with the usual data files\n",
               PrintableText(levelFile).c_str(), PrintableText(level.Textures).c_str());
  return std::nullopt;
}
