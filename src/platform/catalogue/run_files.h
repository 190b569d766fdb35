// The level and the data files that a run's options ask for, by name or by
// path, put in place for the run.
#pragma once
#include <string>

struct RunFiles {
  std::string Level;     // empty: the built-in level; else a level's name or file
  std::string Textures;  // empty, or a texture set's name or folder (--textures)
  std::string DataDir;   // empty, or a data folder (--data)
};

// Puts the level in play and gives the data folder to read: the --textures
// set, else the --data folder, else the set that the level's textures line
// names when it is found (a line on standard error says so when it is not),
// else empty: the host's usual files. Returns 0, or the exit code after the
// message on standard error (a name not found also lists what there is).
int ChooseRunFiles(const RunFiles& asked, std::string& dataFolder);
