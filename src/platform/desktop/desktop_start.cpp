/*
 * Settles the data folder first, because the check for generated files and their making both work
 * in it; a folder already set in the options is kept.
 */
#include "platform/desktop/desktop_start.h"

#include "platform/desktop/data_generator.h"
#include "platform/desktop/user_folders.h"

bool PrepareDesktopStart(WindowOptions& options, std::string& error) {
  if (options.DataDir.empty()) options.DataDir = UserDataFolder();
  if (options.DataDir.empty()) {
    error = "no home folder to keep the data files in (set HOME or use --data DIR)";
    return false;
  }
  if (!HasGeneratedDataFiles(options.DataDir) && !MakeDataFiles(options.DataDir, error))
    return false;
  if (options.ShotDir.empty()) options.ShotDir = UserPicturesFolder();
  return true;
}
