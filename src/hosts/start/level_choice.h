// The level named on the command line: read for a run, or only checked and
// summed up.
#pragma once
#include <string>

#include "world/level_description.h"

// Reads and checks the file into level. On a bad file prints its one line
// (FILE:LINE: message) on standard error and returns false; nothing is
// started then.
bool ChooseLevelFile(const std::string& path, Level& level);

// roomwalk --check-level FILE: the checks of a run, the texture numbers
// against MYWALLS.DAT when the working directory holds one, and a one-line
// summary. Returns the exit code: 0, or 1 for a bad file.
int CheckLevelCommand(const std::string& path);

// The texture numbers a level uses, with runs shortened: "1-4, 7".
std::string TextureNumbersText(const Level& level);
