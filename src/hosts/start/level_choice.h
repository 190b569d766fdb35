// The level named on the command line: read for a run, or only checked and
// summed up.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "world/level_check.h"
#include "world/level.h"

// Reads and checks the file into level, printing its warnings. On a bad file
// prints its one line (FILE:LINE: message) on standard error and returns
// false; nothing is started then.
bool ChooseLevelFile(const std::string& path, Level& level);

struct LevelCheckResult {
  int ExitCode = 0;
  std::string Text;                    // the file's text, empty when it cannot be read
  std::vector<LevelMessage> Messages;  // its errors and warnings
};

// The texture set that serves a run, and a level's check, that names none
// when the working directory holds no data files.
constexpr const char* DefaultSetName = "classic";

// The folder of a texture set of the given name, or nothing.
using TextureSetFinder = std::function<std::optional<std::string>(const std::string&)>;

// roomwalk --check-level FILE: the checks of a run, the texture numbers
// against MYWALLS.DAT of the set that the level's textures line names (found
// by findSet), else of the working directory when it holds one, else of the
// set DefaultSetName, the
// warnings, and a one-line summary. The exit code is 0, or 1 for a bad file,
// or with strict for a file with warnings.
LevelCheckResult CheckLevelCommand(const std::string& path, bool strict, const TextureSetFinder& findSet = {});

// The texture numbers a level uses, with runs shortened: "1-4, 7".
std::string TextureNumbersText(const Level& level);
