#include "hosts/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "hosts/start/sibling_program.h"
#include "platform/exit_codes.h"

namespace {

constexpr const char* WindowProgram = "roomwalk-window";

std::string WindowProgramPath() {
  return SiblingProgramPath(WindowProgram, ROOMWALK_WINDOW_PROGRAM_FROM_BIN, ROOMWALK_WINDOW_PROGRAM_DIR);
}

}  // namespace

int RunWindowProgram(char** argv) {
  const std::string path = WindowProgramPath();
  execv(path.c_str(), argv);
  std::cerr << "roomwalk: cannot start the window program " << path << ": " << std::strerror(errno) << "\n";
  return DataFileErrorCode;
}
