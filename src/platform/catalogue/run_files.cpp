/*
 * Settles which level and which data folder a run uses. Names are looked up in the catalogue
 * folders, and anything that is not a name is taken as a path. The level is put in play before its
 * own texture set is considered, because only then is that set's name known.
 */
#include "platform/catalogue/run_files.h"

#include <cstdio>
#include <optional>

#include "platform/catalogue/catalogue.h"
#include "shell/level_choice.h"
#include "world/level_description.h"

namespace {

constexpr int NotFound = 1;  // as a level or data file that is missing

int Missing(const char* what, const std::string& name, const std::vector<CatalogueFolder>& folders) {
  std::fprintf(stderr, "roomwalk: no %s named '%s'; this is what there is:\n%s", what, name.c_str(),
               CatalogueText(folders).c_str());
  return NotFound;
}

}  // namespace

int ChooseRunFiles(const RunFiles& asked, std::string& dataFolder) {
  const std::vector<CatalogueFolder> folders = CatalogueFolders();
  // This is the fallback; a texture set found below replaces it.
  dataFolder = asked.DataDir;
  if (!asked.Textures.empty()) {
    if (!IsTextureSetName(asked.Textures)) {
      dataFolder = asked.Textures;
    } else {
      const std::optional<std::string> set = FindTextureSet(asked.Textures, folders);
      if (!set) return Missing("texture set", asked.Textures, folders);
      dataFolder = *set;
    }
  }
  if (asked.Level.empty()) {
    UseBuiltInLevel();
    return 0;
  }
  std::string file = asked.Level;
  if (IsLevelName(asked.Level)) {
    const std::optional<std::string> found = FindLevel(asked.Level, folders);
    if (!found) return Missing("level", asked.Level, folders);
    file = *found;
  }
  if (!ChooseLevelFile(file)) return NotFound;  // it has said why
  const std::string& wanted = LevelInPlay().Textures;
  // The level's own set counts only if the run asked for neither textures nor a data folder.
  if (wanted.empty() || !asked.Textures.empty() || !asked.DataDir.empty()) return 0;
  if (const std::optional<std::string> set = FindTextureSet(wanted, folders)) {
    dataFolder = *set;
  } else {
    // Unlike a missing set the run asked for, this one does not end the run: dataFolder is still
    // empty here.
    std::fprintf(stderr,
                 "roomwalk: %s: the texture set '%s' that the level names is not found (roomwalk --list shows "
                 "those there are); running on with the usual data files\n",
                 file.c_str(), wanted.c_str());
  }
  return 0;
}
