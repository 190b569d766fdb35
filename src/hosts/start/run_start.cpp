#include "hosts/start/run_start.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "hosts/start/level_choice.h"
#include "hosts/start/pixel_path_choice.h"
#include "platform/data_folder.h"
#include "platform/exit_codes.h"

namespace {

// Returns false in every case, so a caller can report, set the code and leave in one statement.
bool Refuse(const std::string& message, int code, int& exitCode) {
  std::fprintf(stderr, "roomwalk: %s\n", message.c_str());
  exitCode = code;
  return false;
}

}  // namespace

bool PrepareRun(const StartOptions& options, RunStart& run, int& exitCode) {
  std::string error;
  if (!ChoosePixelPath(std::getenv(PixelPathVariable), run.Path, error)) return Refuse(error, UsageErrorCode, exitCode);
  if (!options.DataDir.empty() && !CheckDataFolder(options.DataDir, error))
    return Refuse(error, UsageErrorCode, exitCode);
  run.DataFolder = options.DataDir;
  if (!options.ScriptFile.empty()) {
    std::optional<Script> loaded = LoadScript(options.ScriptFile, error);
    if (!loaded) return Refuse(error, UsageErrorCode, exitCode);
    run.Input = std::move(*loaded);
  }
  if (options.LevelFile.empty()) {
    run.level = BuiltInLevel();
  } else if (!ChooseLevelFile(options.LevelFile, run.level)) {
    exitCode = DataFileErrorCode;
    return false;
  }
  return true;
}
