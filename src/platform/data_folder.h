// Where the data files lie: the working directory, unless the command line
// names a folder (--data, or the per-user folder of a desktop start).
#pragma once
#include <string>

struct Machine;

// The path under which a data file is opened or written; an empty folder
// means the working directory.
std::string DataFilePath(const std::string& folder, const char* name);
std::string DataFilePath(const Machine& m, const char* name);

// Whether the folder can serve as the data folder; false, with the message,
// when it is not a folder.
bool CheckDataFolder(const std::string& folder, std::string& error);
