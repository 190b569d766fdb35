// The tool's two commands. Each returns the process's exit code: 0 done,
// 1 bad input (one line on standard error, nothing written).
#pragma once
#include <string>
#include <vector>

int PackCommand(const std::string& outDir, const std::vector<std::string>& pictures);
int UnpackCommand(const std::string& dataDir, const std::string& outDir);

// Prints "roomwalk-textures: what" on standard error and returns 1.
int BadInput(const std::string& what);
