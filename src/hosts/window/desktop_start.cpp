#include "hosts/window/desktop_start.h"

#include "hosts/window/data_generator.h"
#include "hosts/catalogue/user_folders.h"

bool PrepareDesktopStart(WindowOptions& options, std::string& error) {
  if (options.Start.DataDir.empty()) options.Start.DataDir = UserDataFolder();
  if (options.Start.DataDir.empty()) {
    error = "no home folder to keep the data files in (set HOME or use --data DIR)";
    return false;
  }
  if (!HasGeneratedDataFiles(options.Start.DataDir) && !MakeDataFiles(options.Start.DataDir, error))
    return false;
  if (options.ShotDir.empty()) options.ShotDir = UserPicturesFolder();
  return true;
}
