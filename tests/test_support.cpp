#include "test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Inside single quotes the shell treats no character as special, so only the quote itself needs
// care. It closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int System(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Data files are generated once per test process and copied from there.
const std::string& MasterDataDir() {
  static const std::string dir = [] {
    const std::string d = MakeTempDir();
    if (System("cd " + Quote(d) + " && " + Quote(ROOMWALK_MAKEDATA) + " > /dev/null") != 0)
      throw std::runtime_error("the data generator failed");
    // One headless pass builds SHADES.DAT for every later copy.
    if (System("cd " + Quote(d) + " && " + Quote(ROOMWALK_BINARY) + " --headless --frames 1 > /dev/null") != 0)
      throw std::runtime_error("building SHADES.DAT failed");
    return d;
  }();
  return dir;
}

// Every directory a test made goes when the test process ends.
struct TempDirs {
  std::vector<std::string> Made;
  ~TempDirs() {
    std::error_code ignored;
    for (const std::string& dir : Made) fs::remove_all(dir, ignored);
  }
};

TempDirs& MadeDirs() {
  static TempDirs dirs;
  return dirs;
}

}  // namespace

std::string MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "roomwalk-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  MadeDirs().Made.push_back(pattern);
  return pattern;
}

std::string MakeDataDir(bool withShades) {
  const std::string dir = MakeTempDir();
  // SHADES.DAT is copied last. The copies get new times, and a table older than its palette would
  // be built again instead of read.
  for (const char* name : {"MYWALLS.DAT", "GAMEPAL.DAT", "SHADES.DAT"}) {
    if (!withShades && std::string(name) == "SHADES.DAT") continue;
    fs::copy_file(fs::path(MasterDataDir()) / name, fs::path(dir) / name);
  }
  return dir;
}

void AddSounds(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(MasterDataDir()))
    if (entry.path().extension() == ".wav") fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename());
}

std::string ShellQuote(const std::string& s) { return Quote(s); }

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                     const std::string& shellPrefix) {
  RunResult result;
  const std::string out = dir + "/.stdout", err = dir + "/.stderr";
  // The redirections added below belong to the last command of the line. A prefix that ends in a
  // semicolon runs as separate commands before the program, whose exit status is still the one
  // returned.
  std::string command = "cd " + Quote(dir) + " && " + shellPrefix + " " + Quote(program);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " < /dev/null > " + Quote(out) + " 2> " + Quote(err);
  result.ExitCode = System(command);
  result.Out = ReadFile(out);
  result.Err = ReadFile(err);
  // Both files are removed so that a test listing the folder sees only what the program left.
  fs::remove(out);
  fs::remove(err);
  return result;
}

// A file that cannot be opened gives an empty string, the same as an empty file. Tests that must
// tell the two apart have to check that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Spawned rather than forked: under qemu's user-mode emulator, which runs
// the cross build's tests, a forked child of the test never comes to its exec.
int StartRoomwalkProcess(const std::vector<std::string>& args, const std::string& dir) {
  return StartProcess(ROOMWALK_BINARY, args, dir);
}

int StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& dir) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (dir + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (dir + "/.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // The signal mask is inherited through a spawn. A signal blocked in the test process would
  // otherwise stay blocked in the program and not stop it.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The window's settings file, if any, is the test's own.
  const std::string config = "XDG_CONFIG_HOME=" + dir + "/config";
  std::vector<char*> env{const_cast<char*>(config.c_str())};
  // The inherited entry is left out, as two entries of one name would make it unclear which one
  // counts. 16 is the length of "XDG_CONFIG_HOME=" with its equals sign.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), env.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Needs the pid of a process that did start, and the dir it was started with. The -1 of a failed
// start must not come here, since waitpid reads it as any child and kill as every process.
RunResult FinishRoomwalkProcess(int pid, const std::string& dir) {
  int status = 0;
  const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    // A killed child stays a zombie until it is waited for, and status is filled in only by this
    // call.
    waitpid(pid, &status, 0);
  }
  RunResult result;
  // A signal comes back as a negative number, -9 after the SIGKILL above, so it cannot be mistaken
  // for an exit code.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  result.Out = ReadFile(dir + "/.stdout");
  result.Err = ReadFile(dir + "/.stderr");
  fs::remove(dir + "/.stdout");
  fs::remove(dir + "/.stderr");
  return result;
}

// Asks the condition before it looks at the clock, so one that comes true during the last sleep
// still counts. The steady clock is not moved when the system time is set.
bool WaitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int RunInChild(const std::function<int()>& body) {
  // Text still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  // _exit skips the static destructors. An ordinary exit would run the one of TempDirs in the
  // child and delete the folders the parent still uses. Only the low 8 bits of the body's result
  // reach the parent.
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0) return -2;
  if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    // -1 stands for a child that ran out of time, -2 for a failed fork or a death by signal.
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

namespace {

bool WriteTo(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // The kernel refuses a bad write to a /proc file at the write itself, which happens at this
  // flush. Without it the state returned below would still be good.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

bool MakeFolderReadOnly(const std::string& folder, std::string& why) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid != 0) {
    // An ordinary user may mount only inside a user namespace of his own. "deny" has to be written
    // before gid_map, which the kernel refuses otherwise. The maps make the user root inside, with
    // one id each: "0 1000 1" for uid 1000.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteTo("/proc/self/setgroups", "deny") ||
        !WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      why = std::string("no user namespace: ") + std::strerror(errno);
      return false;
    }
  } else if (unshare(CLONE_NEWNS) != 0) {
    why = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  // The order matters. The mounts are made private first, so that nothing spreads to the rest of
  // the system. The folder is then bound onto itself, and only the remount makes it read-only,
  // because the first bind ignores that flag.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    why = std::string("no read-only bind mount: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool DropRoot(std::string& why) {
  if (geteuid() != 0) return true;
  constexpr uid_t Nobody = 65534;
  // The user id goes last, since without root the process may no longer change its groups.
  if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) {
    why = std::string("cannot become nobody: ") + std::strerror(errno);
    return false;
  }
  return true;
}
