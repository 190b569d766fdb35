// The files and directories the commands read and write.
#pragma once
#include <string>

// Makes sure dir is a directory, creating it (one level) when missing. On
// failure returns false with a line naming dir in problem.
bool PrepareOutputDir(const std::string& dir, bool& created, std::string& problem);

// Reads a whole regular file; false with the reason in problem. What is not
// a regular file (a FIFO, a device) is refused without waiting on it.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem);
