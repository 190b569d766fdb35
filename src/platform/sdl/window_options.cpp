#include "platform/sdl/window_options.h"

#include "platform/number_text.h"

namespace {

constexpr int MaxScale = 16;
constexpr double MaxPaceHz = 10000.0;

}  // namespace

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return !into.empty();
    };
    std::string v;
    bool ok = true;
    if (arg == "--scale")
      ok = value(v) && ParseNumber(v, options.Scale) && options.Scale >= 1 &&
           options.Scale <= MaxScale;
    else if (arg == "--no-aspect")
      options.Aspect = false;
    else if (arg == "--fullscreen")
      options.Fullscreen = true;
    else if (arg == "--pace")
      ok = value(v) && ParseNumber(v, options.PaceHz) && options.PaceHz >= 1.0 &&
           options.PaceHz <= MaxPaceHz;
    else if (arg == "--unpaced")
      options.Paced = false;
    else if (arg == "--record")
      ok = value(options.RecordFile);
    else if (arg == "--play")
      ok = value(options.PlayFile);
    else if (arg == "--status")
      ok = value(options.StatusFile);
    else {
      error = "unknown option '" + arg + "'";
      return false;
    }
    if (!ok) {
      error = "option " + arg + " needs a valid value" + (v.empty() ? "" : " (got '" + v + "')");
      return false;
    }
  }
  return true;
}
