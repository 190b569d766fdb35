#include "hosts/start/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/exit_codes.h"

namespace {

constexpr const char* WindowProgram = "roomwalk-window";

// Beside this program's own file, as in a build folder; else where it is
// installed, relative to this program (an installed tree may have moved, as an
// unpacked package has) and then at the configured place.
std::string WindowProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (const std::filesystem::path& dir :
         {self.parent_path(), self.parent_path() / ROOMWALK_WINDOW_PROGRAM_FROM_BIN}) {
      const std::filesystem::path candidate = dir / WindowProgram;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return std::string(ROOMWALK_WINDOW_PROGRAM_DIR) + "/" + WindowProgram;
}

}  // namespace

int RunWindowProgram(char** argv) {
  const std::string path = WindowProgramPath();
  // On success execv does not return, so its result needs no test; argv must end with a null
  // pointer, as main's does.
  execv(path.c_str(), argv);
  std::cerr << "roomwalk: cannot start the window program " << path << ": " << std::strerror(errno) << "\n";
  return DataFileErrorCode;
}
