/*
 * Declares the headless options with their ranges and targets, then lets one Read parse the
 * arguments into HeadlessOptions. Whether PNG can be written is checked after Read, since only
 * then is it known that --png was given.
 */
#include <limits>
#include <sstream>

#include "platform/headless/headless_platform.h"
#include "platform/number_text.h"
#include "platform/options/data_choice.h"
#include "platform/options/option_reader.h"
#include "platform/png/png_image.h"

namespace {

bool ParseDump(const std::string& which, HeadlessOptions& options) {
  // The assignment's value is also the result, so a recognised word returns true.
  if (which == "all") return options.DumpAll = true;
  if (which == "last") return options.DumpLast = true;
  std::istringstream in(which);
  for (std::string item; std::getline(in, item, ',');) {
    int32_t pass = 0;
    // One bad item refuses the whole list: \"1,0\" fails at 0, as passes count from 1. An empty
    // text holds no item and fails at the end.
    if (!ParseNumber(item, pass) || pass < 1) return false;
    options.DumpPasses.insert(pass);
  }
  return !options.DumpPasses.empty();
}

}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error) {
  constexpr int32_t Most = std::numeric_limits<int32_t>::max();
  OptionReader reader("headless");
  reader.Number("--frames", options.Frames, 1, Most);
  reader.Text("--script", options.ScriptFile, "a file name");
  // Zero is allowed and makes the virtual clock stand still.
  reader.Number("--ticks-per-pass", options.TicksPerPass, 0u,
                std::numeric_limits<uint32_t>::max());
  reader.Flag("--real-time", options.RealTime);
  reader.Flag("--no-mouse", options.NoMouse);
  CLI::Option* dump = reader.Value("--dump", "all, last or a list of passes like 1,5,10",
                                   [&options](const std::string& v) { return ParseDump(v, options); });
  // Read refuses --png without --dump, as it only adds a second format to the dumps.
  reader.Flag("--png", options.Png)->needs(dump);
  reader.Text("--out", options.OutDir, "a folder name");
  reader.Text("--status", options.StatusFile, "a file name");
  reader.Text("--level", options.LevelFile, "a file name");
  AddDataChoice(reader, options.DataDir, options.Textures);
  if (!reader.Read(args, error)) return false;
  if (options.Png && !PngAvailable()) {
    error = std::string("--png: ") + PngUnavailableText;
    return false;
  }
  return true;
}
