#include "hosts/start/start_options.h"

#include "hosts/start/data_choice.h"

void AddStartOptions(OptionReader& reader, StartOptions& options, const std::string& scriptOption) {
  reader.Text(scriptOption, options.ScriptFile, "a file name");
  reader.Text("--level", options.LevelFile, "a level's name or a level file");
  AddDataChoice(reader, options.DataDir, options.Textures);
  // The settings file says "acceleration = false"; the command line, more
  // often, --no-acceleration.
  reader.Flag("--acceleration", options.KeysAccelerate);
  reader.Flag("--no-acceleration", options.KeysAccelerate, false);
  // Likewise "sound = false" and --no-sound.
  reader.Flag("--sound", options.Sound);
  reader.Flag("--no-sound", options.Sound, false);
  reader.Number("--volume", options.Volume, 0, 100);
}
