// The commands about a level file rather than a run:
//   roomwalk --check-level FILE [--strict] [--plan OUT.png]
//   roomwalk --plan FILE.level OUT.png [--strict]
#pragma once
#include <string>
#include <vector>

// Whether the command line is one of them (it starts with one of their
// options).
bool IsLevelCommand(const std::vector<std::string>& args);

// FILE may be a level's name, as for --level, when no file of that name is
// in the working directory.
// Checks the file (errors and warnings on standard error, the summary on
// standard output), writes its plan when asked, and returns the exit code:
// 0; 1 a bad file, or one with warnings under --strict; 2 a bad command line
// or a build that cannot write PNG; 3 a plan that cannot be written.
int RunLevelCommand(const std::vector<std::string>& args);
