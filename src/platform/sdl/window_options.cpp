#include "platform/sdl/window_options.h"

#include <charconv>

namespace {

constexpr int MaxScale = 16;
constexpr double MaxPaceHz = 10000.0;

template <typename T>
bool ParseWhole(const std::string& word, T& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && !word.empty();
}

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
      ok = value(v) && ParseWhole(v, options.Scale) && options.Scale >= 1 &&
           options.Scale <= MaxScale;
    else if (arg == "--no-aspect")
      options.Aspect = false;
    else if (arg == "--fullscreen")
      options.Fullscreen = true;
    else if (arg == "--pace")
      ok = value(v) && ParseWhole(v, options.PaceHz) && options.PaceHz >= 1.0 &&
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
