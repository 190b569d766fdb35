/*
 * Ties the window run's option words to the fields of WindowOptions and leaves going through the
 * command line to OptionReader.
 */
#include "platform/sdl/window_options.h"

#include "platform/options/option_reader.h"

namespace {

constexpr int MaxScale = 16;
constexpr double MaxPaceHz = 10000.0;

// The word must match exactly, case included; otherwise into keeps its value.
bool ParseScaling(const std::string& word, ScalingMode& into) {
  constexpr std::pair<const char*, ScalingMode> Names[] = {
      {"sharp", ScalingMode::Sharp}, {"smooth", ScalingMode::Smooth}, {"integer", ScalingMode::Integer}};
  for (const auto& [name, scaling] : Names)
    if (word == name) {
      into = scaling;
      return true;
    }
  return false;
}

void AddWindowOptions(OptionReader& reader, WindowOptions& options) {
  // The range starts at 1 because a Scale of 0, the default, stands for a size picked to fit.
  reader.Number("--scale", options.Scale, 1, MaxScale);
  reader.Flag("--no-aspect", options.Aspect, false);
  reader.Flag("--fullscreen", options.Fullscreen);
  // The lambda refers to the caller's options, so the reader must not outlive them;
  // ParseWindowOptions keeps it local.
  reader.Value("--scaling", "sharp, smooth or integer", [&options](const std::string& v) {
    return ParseScaling(v, options.Scaling);
  });
  reader.Number("--pace", options.PaceHz, 1.0, MaxPaceHz);
  reader.Flag("--unpaced", options.Paced, false);
  reader.Text("--record", options.RecordFile, "a file name");
  reader.Text("--play", options.PlayFile, "a file name");
  reader.Text("--status", options.StatusFile, "a file name");
  reader.Text("--level", options.LevelFile, "a file name");
}

}  // namespace

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error) {
  OptionReader reader;
  AddWindowOptions(reader, options);
  return reader.Read(args, error);
}
