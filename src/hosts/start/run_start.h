// What every host does before a run: the level, the data folder and the
// input script chosen and read, each failure told in one line with its exit
// code. A host then makes its platform and an Engine from what this gives.
#pragma once
#include <string>

#include "hosts/script/script.h"
#include "world/level.h"

// The choices common to every host.
struct StartOptions {
  std::string DataDir;     // empty: the working directory
  std::string Textures;    // a texture set's name or folder, in place of DataDir
  std::string LevelFile;   // empty: the built-in level; a level's name or file
  std::string ScriptFile;  // empty: the devices' input, or none
  bool KeysAccelerate = true;  // false: the walk and turn keys give their top speed at once
  bool Sound = true;           // false: the run reads no sounds and plays none
  int Volume = 100;            // per cent of the mix
};

struct RunStart {
  Level level;
  std::string DataFolder;
  Script Input;
};

// False when the run cannot start: the message is on standard error and
// exitCode holds the code to end with.
bool PrepareRun(const StartOptions& options, RunStart& run, int& exitCode);
