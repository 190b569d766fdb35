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
  namespace fs = std::filesystem;
  std::error_code code;
  const fs::file_type type = fs::status(folder, code).type();
  if (type != fs::file_type::directory) {
    error = "the data folder " + folder +
            (type == fs::file_type::not_found ? " does not exist"
             : code                           ? " cannot be examined: " + code.message()
             : type == fs::file_type::regular ? " is a file, not a folder"
                                              : " is not a folder");
    return false;
  }
  SetDataFolder(folder);
  return true;
}
