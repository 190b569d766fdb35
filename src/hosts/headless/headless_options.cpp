#include <algorithm>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>

#include "hosts/headless/headless_platform.h"
#include "hosts/options/option_reader.h"
#include "hosts/start/start_options.h"
#include "platform/number_text.h"
#include "platform/png/png_image.h"
#include "render/render_pool.h"

namespace {

bool ParseDump(const std::string& which, HeadlessOptions& options) {
  // The assignment is also the return value: it sets the flag and reports success.
  if (which == "all") return options.DumpAll = true;
  if (which == "last") return options.DumpLast = true;
  std::istringstream in(which);
  for (std::string item; std::getline(in, item, ',');) {
    int32_t pass = 0;
    // Passes count from 1, so "0,3" is refused at its first item. Passes inserted before a bad
    // item stay in the set, so the options are of use only after success.
    if (!ParseNumber(item, pass) || pass < 1) return false;
    options.DumpPasses.insert(pass);
  }
  // An empty word gives no items at all and is refused here.
  return !options.DumpPasses.empty();
}

bool ParsePixel(const std::string& text, HeadlessOptions& options) {
  const size_t comma = text.find(',');
  PixelPoint point{};
  if (comma == std::string::npos || !ParseNumber(std::string_view(text).substr(0, comma), point.X) ||
      !ParseNumber(std::string_view(text).substr(comma + 1), point.Y) || point.X < 0 || point.Y < 0)
    return false;
  options.Picks.push_back(point);
  return true;
}

// The options only the window takes, which a headless run names as such:
// the one who gave one with --headless left out nothing but the window.
constexpr std::string_view WindowOnly[] = {"--scale",        "--size",
                                           "--position",     "--no-aspect",
                                           "--widescreen",   "--fullscreen",
                                           "--scaling",      "--pace",
                                           "--unpaced",      "--uncapped",
                                           "--fps",          "--pause-on-focus-loss",
                                           "--record",       "--play",
                                           "--config",       "--no-config",
                                           "--desktop",      "--mouse-sensitivity",
                                           "--invert-mouse", "--mouse-turns-only"};

bool IsWindowOption(std::string_view option) {
  const std::string_view name = option.substr(0, option.find('='));
  return std::find(std::begin(WindowOnly), std::end(WindowOnly), name) != std::end(WindowOnly) ||
         name.starts_with("--gamepad-");
}

}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options, std::string& error) {
  constexpr int32_t Most = std::numeric_limits<int32_t>::max();
  OptionReader reader("headless");
  reader.Number("--frames", options.Frames, 1, Most);
  AddStartOptions(reader, options.Start, "--script");
  reader.Number("--ticks-per-pass", options.TicksPerPass, 0u, std::numeric_limits<uint32_t>::max());
  reader.Flag("--real-time", options.RealTime);
  reader.Flag("--no-mouse", options.NoMouse);
  CLI::Option* dump = reader.Value("--dump", "all, last or a list of passes like 1,5,10",
                                   [&options](const std::string& v) { return ParseDump(v, options); });
  reader.Flag("--png", options.Png)->needs(dump);
  reader.Number("--frames-per-pass", options.FramesPerPass, 1, MaxFramesPerPass);
  CLI::Option* detail = reader.Number("--detail", options.Screen.Detail, 1, MaxDetail);
  CLI::Option* aspect = reader.ValueWithReason(
      "--aspect", "a display shape from 4:3 to 32:9 like 16:9",
      [&options](const std::string& v, std::string& why) { return TakeAspect(v, options.Screen, why); });
  reader
      .ValueWithReason(
          "--render", "a screen size like 854x400",
          [&options](const std::string& v, std::string& why) { return TakeRenderSize(v, options.Screen, why); })
      ->excludes(detail)
      ->excludes(aspect);
  reader.Number("--threads", options.Threads, 1, MaxRenderThreads);
  reader.Text("--out", options.OutDir, "a folder name");
  reader.Text("--status", options.StatusFile, "a file name");
  reader.Text("--audio", options.AudioFile, "a file name");
  reader.Value("--pick", "a pixel X,Y of the screen like 160,100",
               [&options](const std::string& v) { return ParsePixel(v, options); });
  if (!reader.Read(args, error)) {
    const std::vector<std::string> unknown = reader.App().remaining();
    if (!unknown.empty() && IsWindowOption(unknown.front())) {
      const std::string name = unknown.front().substr(0, unknown.front().find('='));
      error = "option " + name + " is a window option, which a headless run does not take";
      if (name == "--play") error += ": it reads a recording or script with --script FILE";
    }
    return false;
  }
  if (options.Png && !PngAvailable()) {
    error = std::string("--png: ") + PngUnavailableText;
    return false;
  }
  return true;
}
