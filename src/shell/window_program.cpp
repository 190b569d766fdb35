/*
 * Replaces the running process with the window program, passing its arguments on unchanged. A
 * successful execv does not return, so the lines after it handle failure only.
 */
#include "shell/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr const char* WindowProgram = "roomwalk-window";

// Beside this program's own file, as in a build folder; else where it is
// installed.
std::string WindowProgramPath() {
  std::error_code error;
  // With an error_code a failed lookup does not throw; the search falls through to the install
  // folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = self.parent_path() / WindowProgram;
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  // This path is not tested here; if it cannot be run, execv fails and the message names it.
  return std::string(ROOMWALK_WINDOW_PROGRAM_DIR) + "/" + WindowProgram;
}

}  // namespace

int RunWindowProgram(char** argv) {
  const std::string path = WindowProgramPath();
  execv(path.c_str(), argv);
  std::cerr << "roomwalk: cannot start the window program " << path << ": " << std::strerror(errno) << "\n";
  return 1;
}
