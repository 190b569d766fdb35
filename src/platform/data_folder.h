// Where the data files lie: the working directory, unless the command line
// names a folder (--data, or the per-user folder of a desktop start).
#pragma once
#include <string>

// An empty folder means the working directory.
void SetDataFolder(const std::string& folder);
const std::string& DataFolder();

// The path under which a data file is opened or written.
std::string DataFilePath(const char* name);

// Makes folder the data folder; false, with the message, when it is not a folder.
bool UseDataFolder(const std::string& folder, std::string& error);
