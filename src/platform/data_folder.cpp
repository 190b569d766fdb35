#include "platform/data_folder.h"

#include <filesystem>

namespace {
std::string Folder;
}

void SetDataFolder(const std::string& folder) { Folder = folder; }

const std::string& DataFolder() { return Folder; }

std::string DataFilePath(const char* name) {
  if (Folder.empty()) return name;
  std::string path = Folder;
  if (path.back() != '/') path += '/';
  return path += name;
}

bool UseDataFolder(const std::string& folder, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    error = "the data folder " + folder + " does not exist";
    return false;
  }
  SetDataFolder(folder);
  return true;
}
