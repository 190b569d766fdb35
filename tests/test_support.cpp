#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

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
    if (System("cd " + Quote(d) + " && " + Quote(ROOMWALK_BINARY) +
               " --headless --frames 1 > /dev/null") != 0)
      throw std::runtime_error("building SHADES.DAT failed");
    return d;
  }();
  return dir;
}

// Every directory a test made goes when the test process ends.
struct TempDirs {
  std::vector<std::string> made;
  ~TempDirs() {
    std::error_code ignored;
    for (const std::string& dir : made) fs::remove_all(dir, ignored);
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
  MadeDirs().made.push_back(pattern);
  return pattern;
}

std::string MakeDataDir(bool withShades) {
  const std::string dir = MakeTempDir();
  for (const char* name : {"MYWALLS.DAT", "GAMEPAL.DAT", "SHADES.DAT"}) {
    if (!withShades && std::string(name) == "SHADES.DAT") continue;
    fs::copy_file(fs::path(MasterDataDir()) / name, fs::path(dir) / name);
  }
  return dir;
}

std::string ShellQuote(const std::string& s) { return Quote(s); }

RunResult RunRoomwalk(const std::vector<std::string>& args, const std::string& dir,
                      const std::string& shellPrefix) {
  RunResult result;
  const std::string out = dir + "/.stdout", err = dir + "/.stderr";
  std::string command = "cd " + Quote(dir) + " && " + shellPrefix + " " + Quote(ROOMWALK_BINARY);
  for (const std::string& a : args) command += " " + Quote(a);
  command += " < /dev/null > " + Quote(out) + " 2> " + Quote(err);
  result.ExitCode = System(command);
  result.Out = ReadFile(out);
  result.Err = ReadFile(err);
  fs::remove(out);
  fs::remove(err);
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
