// What every host does before a run: the level, the data folder, the input
// script and the pixel loops chosen and read, each failure told in one line
// with its exit code. A host then makes its platform and an Engine from
// what this gives.
#pragma once
#include <optional>
#include <string>

#include "hosts/script/script.h"
#include "render/pixel_path.h"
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
  // false: the working directory is not where data files would lie (a
  // desktop start), so without --data or --textures the classic set serves
  bool DataInWorkingFolder = true;
};

struct RunStart {
  Level level;
  std::string DataFolder;
  // Set for a texture set found by name, which is never written to: where
  // its shade table is kept when it has none (see Engine::KeepShadesApart).
  std::optional<std::string> ShadesCache;
  Script Input;
  PixelPath Path = PixelPath::Portable;  // as ROOMWALK_PIXEL_PATH asks, else the fastest
};

// False when the run cannot start: the message is on standard error and
// exitCode holds the code to end with.
bool PrepareRun(const StartOptions& options, RunStart& run, int& exitCode);
