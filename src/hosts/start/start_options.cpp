#include "hosts/start/start_options.h"

void AddStartOptions(OptionReader& reader, StartOptions& options, const std::string& scriptOption) {
  reader.Text(scriptOption, options.ScriptFile, "a file name");
  reader.Text("--level", options.LevelFile, "a file name");
  reader.Text("--data", options.DataDir, "a folder name");
  // The settings file says "acceleration = false"; the command line, more
  // often, --no-acceleration.
  reader.Flag("--acceleration", options.KeysAccelerate);
  reader.Flag("--no-acceleration", options.KeysAccelerate, false);
}
