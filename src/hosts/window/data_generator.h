// Runs the data generator, roomwalk-makedata, which is installed with the
// roomwalk program, to make the data files of a new data folder.
#pragma once
#include <string>

// True when MYWALLS.DAT and GAMEPAL.DAT are both in the folder.
bool HasGeneratedDataFiles(const std::string& folder);

// Creates the folder (and its parents) when missing and makes the generated
// data files in it. False, with the reason, when that cannot be done.
bool MakeDataFiles(const std::string& folder, std::string& error);
