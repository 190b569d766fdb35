#include <sstream>

#include "platform/headless/headless_platform.h"
#include "platform/number_text.h"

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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (arg == "--frames")
      ok = value(v) && ParseNumber(v, options.Frames) && options.Frames >= 1;
    else if (arg == "--script")
      ok = value(options.ScriptFile);
    else if (arg == "--ticks-per-pass")
      ok = value(v) && ParseNumber(v, options.TicksPerPass);
    else if (arg == "--real-time")
      options.RealTime = true;
    else if (arg == "--no-mouse")
      options.NoMouse = true;
    else if (arg == "--dump")
      ok = value(v) && ParseDump(v, options);
    else if (arg == "--png")
      options.Png = true;
    else if (arg == "--out")
      ok = value(options.OutDir) && !options.OutDir.empty();
    else if (arg == "--status")
      ok = value(options.StatusFile) && !options.StatusFile.empty();
    else {
      error = "unknown headless option '" + arg + "'";
      return false;
    }
    if (!ok) {
      error = "option " + arg + " needs a valid value" + (v.empty() ? "" : " (got '" + v + "')");
      return false;
    }
  }
  return true;
}
