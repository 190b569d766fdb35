#include "hosts/window/data_generator.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "hosts/start/sibling_program.h"
#include "hosts/start/stop_signals.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* GeneratorName = "roomwalk-makedata";

std::string GeneratorPath() {
  return SiblingProgramPath(GeneratorName, ROOMWALK_GENERATOR_FROM_PROGRAM, ROOMWALK_GENERATOR_DIR);
}

// Waits for the generator to end; false when a stop signal came first, and
// the generator is then stopped too, and waited for.
bool WaitForGenerator(pid_t child, int& status) {
  constexpr int PollMilliseconds = 20;
  while (true) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) return true;
    if (StopRequested()) {
      kill(child, SIGTERM);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    poll(nullptr, 0, PollMilliseconds);
  }
}

}  // namespace

bool HasGeneratedDataFiles(const std::string& folder) {
  std::error_code ignored;
  return fs::is_regular_file(fs::path(folder) / "MYWALLS.DAT", ignored) &&
         fs::is_regular_file(fs::path(folder) / "GAMEPAL.DAT", ignored);
}

bool MakeDataFiles(const std::string& folder, std::string& error) {
  std::error_code failed;
  fs::create_directories(folder, failed);
  if (failed) {
    error = "cannot create the data folder " + folder + ": " + failed.message();
    return false;
  }
  const std::string generator = GeneratorPath();
  if (access(generator.c_str(), X_OK) != 0) {
    error = "cannot find the data generator " + generator + ": " + std::strerror(errno);
    return false;
  }
  // Run directly, without a shell, so that no character of the folder's name
  // can change what is run.
  std::string folderArgument = folder;
  char* argv[] = {const_cast<char*>(generator.c_str()), folderArgument.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, generator.c_str(), nullptr, nullptr, argv, environ);
  if (spawned != 0) {
    error = "cannot run " + generator + ": " + std::strerror(spawned);
    return false;
  }
  int status = 0;
  if (!WaitForGenerator(child, status)) {
    error = "stopped while " + generator + " was making the data files";
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !HasGeneratedDataFiles(folder)) {
    error = generator + " could not make the data files in " + folder;
    return false;
  }
  return true;
}
