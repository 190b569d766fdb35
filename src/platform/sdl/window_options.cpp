#include "platform/sdl/window_options.h"

#include "platform/number_text.h"
#include "platform/option_words.h"

namespace {

constexpr int MaxScale = 16;
constexpr double MaxPaceHz = 10000.0;

}  // namespace

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error) {
  OptionWords words(args);
  while (words.Next()) {
    const std::string& arg = words.Option();
    std::string v;
    bool ok = true;
    if (arg == "--scale")
      ok = words.Value(v) && ParseNumber(v, options.Scale) && options.Scale >= 1 &&
           options.Scale <= MaxScale;
    else if (arg == "--no-aspect")
      options.Aspect = false;
    else if (arg == "--fullscreen")
      options.Fullscreen = true;
    else if (arg == "--pace")
      ok = words.Value(v) && ParseNumber(v, options.PaceHz) && options.PaceHz >= 1.0 &&
           options.PaceHz <= MaxPaceHz;
    else if (arg == "--unpaced")
      options.Paced = false;
    else if (arg == "--record")
      ok = words.Value(options.RecordFile);
    else if (arg == "--play")
      ok = words.Value(options.PlayFile);
    else if (arg == "--status")
      ok = words.Value(options.StatusFile);
    else if (arg == "--level")
      ok = words.Value(options.LevelFile);
    else {
      error = "unknown option '" + arg + "'";
      return false;
    }
    if (!ok) {
      error = words.BadValueMessage();
      return false;
    }
  }
  return true;
}
