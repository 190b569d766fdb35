// Helpers for tests that run the real program in a directory of its own.
#pragma once
#include <string>
#include <vector>

struct RunResult {
  int ExitCode = -1;
  std::string Out;  // standard output, byte for byte
  std::string Err;
};

// A fresh, empty directory under the system's temporary directory.
std::string MakeTempDir();

// A fresh directory holding the generated MYWALLS.DAT and GAMEPAL.DAT, and a
// SHADES.DAT built from them once per test run (copied in when withShades).
std::string MakeDataDir(bool withShades = true);

// Runs roomwalk with the arguments in the directory, with no standard input.
RunResult RunRoomwalk(const std::vector<std::string>& args, const std::string& dir);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
