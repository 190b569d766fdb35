#include "platform/data_folder.h"

#include <filesystem>

#include "platform/machine.h"

std::string DataFilePath(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return path += name;
}

std::string DataFilePath(const Machine& m, const char* name) { return DataFilePath(m.DataFolder, name); }

bool CheckDataFolder(const std::string& folder, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    error = "the data folder " + folder + " does not exist";
    return false;
  }
  return true;
}
