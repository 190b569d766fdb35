/*
 * Builds the paths of data files and checks that a data folder really is a folder.
 */
#include "platform/data_folder.h"

#include <filesystem>

#include "platform/machine.h"

std::string DataFilePath(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  std::string path = folder;
  // Both "data" and "data/" lead to "data/name", without a doubled slash.
  if (path.back() != '/') path += '/';
  return path += name;
}

std::string DataFilePath(const Machine& m, const char* name) { return DataFilePath(m.DataFolder, name); }

bool CheckDataFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  const fs::file_type type = fs::status(folder, code).type();
  // Status follows symbolic links, so a link to a folder passes. A missing folder can set code
  // too, so not_found is tested first.
  if (type != fs::file_type::directory) {
    error = "the data folder " + folder +
            (type == fs::file_type::not_found ? " does not exist"
             : code                           ? " cannot be examined: " + code.message()
             : type == fs::file_type::regular ? " is a file, not a folder"
                                              : " is not a folder");
    return false;
  }
  return true;
}
