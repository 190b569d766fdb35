/*
 * Resolves the names in the options to files, hands those to PrepareRun, then lets the loaded
 * level's own texture set replace the data folder.
 */
#include "hosts/start/named_run.h"

#include <optional>

#include "hosts/catalogue/run_files.h"

bool PrepareNamedRun(const StartOptions& options, RunStart& run, int& exitCode) {
  const RunFiles asked{options.LevelFile, options.Textures, options.DataDir};
  StartOptions found = options;
  found.Textures.clear();
  if (const int code = FindNamedFiles(asked, found.LevelFile, found.DataDir)) {
    exitCode = code;
    return false;
  }
  if (!PrepareRun(found, run, exitCode)) return false;
  // Must come after PrepareRun, which fills run.level and sets run.DataFolder from DataDir.
  if (const std::optional<std::string> set = LevelTextureSet(run.level, asked, found.LevelFile))
    run.DataFolder = *set;
  return true;
}
