#include "hosts/window/desktop_start.h"

#include "hosts/catalogue/user_folders.h"

void PrepareDesktopStart(WindowOptions& options) {
  options.Start.DataInWorkingFolder = false;
  if (options.ShotDir.empty()) options.ShotDir = UserPicturesFolder();
}
