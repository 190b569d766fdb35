#include "hosts/start/named_run.h"

#include <optional>

#include "hosts/catalogue/catalogue.h"
#include "hosts/catalogue/run_files.h"
#include "hosts/catalogue/shades_cache.h"
#include "hosts/start/level_choice.h"

bool PrepareNamedRun(const StartOptions& options, RunStart& run, int& exitCode) {
  const RunFiles asked{options.LevelFile, options.Textures, options.DataDir};
  StartOptions found = options;
  found.Textures.clear();
  if (const int code = FindNamedFiles(asked, found.LevelFile, found.DataDir)) {
    exitCode = code;
    return false;
  }
  if (!PrepareRun(found, run, exitCode)) return false;
  const bool setByName = !options.Textures.empty() && IsTextureSetName(options.Textures);
  std::optional<std::string> set = LevelTextureSet(run.level, asked, found.LevelFile);
  // An installed program typed in any folder: the classic set, unless the
  // folder holds data files of its own.
  if (!set && options.DataDir.empty() && options.Textures.empty() &&
      !(options.DataInWorkingFolder && HoldsDataFiles("")))
    set = FindTextureSet(DefaultSetName, CatalogueFolders());
  if (set) run.DataFolder = *set;
  if (set || setByName) run.ShadesCache = ShadesCacheFile(run.DataFolder);
  return true;
}
