// The time from the start of a headless process to the end of its first
// frame, and the process's peak resident memory: `roomwalk --headless
// --frames 1` run whole, with all three data files present, from a spawn to
// its exit (so the figure is an upper bound of the time to the first frame).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program in dir with its output thrown away; returns its exit
// code and puts its peak resident memory in KiB into peakKiB.
int Run(const std::vector<std::string>& args, const std::string& dir, long& peakKiB) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  peakKiB = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A directory with the generated textures and palette, and the shade table
// that a first run builds from them.
std::filesystem::path DataPath() {
  return std::filesystem::temp_directory_path() / ("roomwalk-startup-" + std::to_string(getpid()));
}

std::string DataDir() {
  static const std::string dir = [] {
    const std::string path = DataPath().string();
    std::filesystem::create_directories(path);
    std::atexit([] { std::filesystem::remove_all(DataPath()); });
    long peak = 0;
    if (Run({ROOMWALK_MAKEDATA, path}, path, peak) != 0 ||
        Run({ROOMWALK_BINARY, "--headless", "--frames", "1"}, path, peak) != 0)
      return std::string();
    return path;
  }();
  return dir;
}

void HeadlessFirstFrame(benchmark::State& state) {
  const std::string dir = DataDir();
  if (dir.empty() || !std::filesystem::exists(dir + "/SHADES.DAT")) {
    state.SkipWithError("could not make the data files");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (Run({ROOMWALK_BINARY, "--headless", "--frames", "1"}, dir, peak) != 0) {
      state.SkipWithError("roomwalk failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["peak_rss_KiB"] = static_cast<double>(peak);
}

}  // namespace

BENCHMARK(HeadlessFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
