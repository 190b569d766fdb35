// The level and the data files that a run's options ask for by name, turned
// into files and folders in two steps: the names before the level is read,
// the set that the level's textures line names after.
#pragma once
#include <optional>
#include <string>

#include "world/level.h"

struct RunFiles {
  std::string Level;     // empty: the built-in level; else a level's name or file
  std::string Textures;  // empty, or a texture set's name or folder (--textures)
  std::string DataDir;   // empty, or a data folder (--data)
};

// The level file to read (empty for the built-in level) and the data folder
// (empty for the host's usual one): --level NAME found by name, --textures
// NAME found by name or taken as a folder, else --data. Returns 0, or 1 after
// a line on standard error and the list of what there is, for a name not
// found.
int FindNamedFiles(const RunFiles& asked, std::string& levelFile, std::string& dataFolder);

// The folder of the set that the level's textures line names, when the run
// was given neither --data nor --textures. Nothing when the line names none,
// or when the set is not found: a line on standard error then says so,
// naming levelFile, and the run goes on with the usual files.
std::optional<std::string> LevelTextureSet(const Level& level, const RunFiles& asked, const std::string& levelFile);
