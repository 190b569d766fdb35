#include <sstream>

#include "platform/headless/headless_platform.h"
#include "platform/number_text.h"
#include "platform/option_words.h"
#include "platform/png/png_image.h"

namespace {

bool ParseDump(const std::string& which, HeadlessOptions& options) {
  if (which == "all") return options.DumpAll = true;
  if (which == "last") return options.DumpLast = true;
  std::istringstream in(which);
  for (std::string item; std::getline(in, item, ',');) {
    int32_t pass = 0;
    if (!ParseNumber(item, pass) || pass < 1) return false;
    options.DumpPasses.insert(pass);
  }
  return !options.DumpPasses.empty();
}

}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error) {
  OptionWords words(args);
  while (words.Next()) {
    const std::string& arg = words.Option();
    std::string v;
    bool ok = true;
    if (arg == "--frames")
      ok = words.Value(v) && ParseNumber(v, options.Frames) && options.Frames >= 1;
    else if (arg == "--script")
      ok = words.Value(options.ScriptFile);
    else if (arg == "--ticks-per-pass")
      ok = words.Value(v) && ParseNumber(v, options.TicksPerPass);
    else if (arg == "--real-time")
      options.RealTime = true;
    else if (arg == "--no-mouse")
      options.NoMouse = true;
    else if (arg == "--dump")
      ok = words.Value(v) && ParseDump(v, options);
    else if (arg == "--png" && !PngAvailable()) {
      error = std::string("--png: ") + PngUnavailableText;
      return false;
    } else if (arg == "--png")
      options.Png = true;
    else if (arg == "--out")
      ok = words.Value(options.OutDir);
    else if (arg == "--status")
      ok = words.Value(options.StatusFile);
    else if (arg == "--level")
      ok = words.Value(options.LevelFile);
    else {
      error = "unknown headless option '" + arg + "'";
      return false;
    }
    if (!ok) {
      error = words.BadValueMessage();
      return false;
    }
  }
  return true;
}
