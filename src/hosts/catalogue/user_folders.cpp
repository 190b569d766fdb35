#include "hosts/catalogue/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// An environment variable that holds an absolute path; empty otherwise, as
// the XDG conventions ignore relative ones.
std::string AbsolutePathFrom(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::string HomeFolder() {
  const std::string home = AbsolutePathFrom("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir) : std::string();
}

namespace {

// $VARIABLE/roomwalk, else ~/FALLBACK/roomwalk; empty without a home folder.
std::string RoomwalkFolderIn(const char* variable, const char* fallback) {
  std::string base = AbsolutePathFrom(variable);
  if (base.empty()) {
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    base = home + fallback;
  }
  return base + "/roomwalk";
}

}  // namespace

std::string UserDataFolder() { return RoomwalkFolderIn("XDG_DATA_HOME", "/.local/share"); }

std::string UserCacheFolder() { return RoomwalkFolderIn("XDG_CACHE_HOME", "/.cache"); }

std::string PicturesFolderIn(const std::string& userDirsText, const std::string& home) {
  std::istringstream lines(userDirsText);
  const std::string key = "XDG_PICTURES_DIR=";
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      found = home + value.substr(5);
    else if (!value.empty() && value.front() == '/')
      found = value;
  }
  return found;
}

std::string UserPicturesFolder() {
  const std::string home = HomeFolder();
  std::string config = AbsolutePathFrom("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    const std::string pictures = PicturesFolderIn(ReadText(config + "/user-dirs.dirs"), home);
    if (IsFolder(pictures)) return pictures;
  }
  return home;
}
