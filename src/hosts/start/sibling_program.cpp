/*
 * Follows /proc/self/exe to the running program's real file and returns the first candidate near
 * it that may be executed. The path under installedDir is returned untested, so a missing program
 * shows only when it is started.
 */
#include "hosts/start/sibling_program.h"

#include <unistd.h>

#include <filesystem>

std::string SiblingProgramPath(const std::string& name, const std::string& relativeDir,
                               const std::string& installedDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (const fs::path& dir : {self.parent_path(), self.parent_path() / relativeDir}) {
      const fs::path candidate = dir / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
    }
  }
  return (fs::path(installedDir) / name).string();
}
