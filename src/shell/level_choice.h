// The level named on the command line: put in play for a run, or only
// checked and summed up.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "world/level_description.h"

// Reads and checks the file and puts it in play for the run. On a bad file
// prints its one line (FILE:LINE: message) on standard error and returns
// false; nothing is started then.
bool ChooseLevelFile(const std::string& path);

// roomwalk --check-level FILE: the checks of a run, the texture numbers
// against MYWALLS.DAT of the set that the level's textures line names
// (found by findSet, which gives its folder or nothing), else of the working
// directory when it holds one, and a one-line summary. Returns the exit
// code: 0, or 1 for a bad file.
int CheckLevelCommand(const std::string& path,
                      const std::function<std::optional<std::string>(const std::string&)>& findSet = {});

// The texture numbers a level uses, with runs shortened: "1-4, 7".
std::string TextureNumbersText(const Level& level);
