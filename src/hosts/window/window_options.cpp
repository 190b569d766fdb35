#include "hosts/window/window_options.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

#include "hosts/options/option_reader.h"
#include "hosts/start/start_options.h"
#include "hosts/window/settings_file.h"
#include "platform/number_text.h"
#include "render/render_pool.h"
#include "render/view_geometry.h"

namespace {

constexpr int MaxScale = 16;
constexpr int MaxSide = 16384;
constexpr int MaxPlace = 100000;
constexpr double MaxPaceHz = 10000.0;
constexpr size_t MostSettingWarnings = 5;
constexpr int MaxFramesPerSecond = 1000;

// Options that name this run's own files, the settings file itself, or how
// the program was started.
constexpr std::array CommandLineOnly = {"record", "play", "status", "config", "no-config", "desktop"};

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

// Two whole numbers with a separator between: "960x720", "-10,40".
bool ParsePair(const std::string& word, char separator, int& a, int& b) {
  const size_t at = word.find(separator);
  return at != std::string::npos && ParseNumber(word.substr(0, at), a) && ParseNumber(word.substr(at + 1), b);
}

void AddWindowOptions(OptionReader& reader, WindowOptions& options) {
  // Of a scale and a size the later one counts, so each clears the other.
  reader.Value("--scale", "a whole number from 1 to 16", [&options](const std::string& v) {
    int n = 0;
    if (!ParseNumber(v, n) || n < 1 || n > MaxScale) return false;
    options.Scale = n;
    options.Width = options.Height = 0;
    return true;
  });
  reader.Value("--size", "a window size like 960x720, at least 320x200", [&options](const std::string& v) {
    int w = 0, h = 0;
    if (!ParsePair(v, 'x', w, h) || w < 320 || h < 200 || w > MaxSide || h > MaxSide) return false;
    options.Width = w;
    options.Height = h;
    options.Scale = 0;
    return true;
  });
  reader.Value("--position", "a place on the desktop like 100,80", [&options](const std::string& v) {
    int x = 0, y = 0;
    if (!ParsePair(v, ',', x, y) || std::abs(x) > MaxPlace || std::abs(y) > MaxPlace) return false;
    options.X = x;
    options.Y = y;
    options.Positioned = true;
    return true;
  });
  reader.Flag("--no-aspect", options.Aspect, false);
  reader.Number("--detail", options.Detail, 1, MaxDetail);
  reader.Flag("--widescreen", options.Widescreen);
  reader.Number("--threads", options.Threads, 1, MaxRenderThreads);
  reader.Flag("--fullscreen", options.Fullscreen);
  reader.Value("--scaling", "sharp, smooth or integer",
               [&options](const std::string& v) { return ParseScaling(v, options.Scaling); });
  reader.Number("--pace", options.PaceHz, 1.0, MaxPaceHz);
  reader.Flag("--unpaced", options.Paced, false);
  reader.Flag("--uncapped", options.Uncapped);
  reader.Number("--fps", options.FramesPerSecond, 1, MaxFramesPerSecond);
  reader.Flag("--pause-on-focus-loss", options.PauseOnFocusLoss);
  reader.Number("--mouse-sensitivity", options.MouseSensitivity, 0.1, 10.0);
  reader.Flag("--invert-mouse", options.InvertMouse);
  reader.Flag("--mouse-turns-only", options.MouseTurnsOnly);
  for (int c = 0; c < ControlCount; ++c) {
    const Control control = static_cast<Control>(c);
    reader.ValueWithReason(
        std::string("--") + ControlName(control), "SDL key names like Up, W",
        [&options, control](const std::string& v, std::string& why) { return options.Keys.Bind(control, v, why); });
  }
  reader.Number("--gamepad-deadzone", options.Pad.DeadZone, 0.0, MaxDeadZone);
  for (int slot = 0; slot < PadSlotCount; ++slot) {
    reader.ValueWithReason(
        std::string("--gamepad-") + PadSlotName(slot), "SDL controller button names like a, dpup",
        [&options, slot](const std::string& v, std::string& why) { return options.Pad.Buttons.Bind(slot, v, why); });
  }
  reader.Text("--record", options.RecordFile, "a file name");
  AddStartOptions(reader, options.Start, "--play");
  reader.Text("--status", options.StatusFile, "a file name");
  reader.Text("--config", options.ConfigFile, "a file name");
  reader.Flag("--no-config", options.NoConfig);
  reader.Flag("--desktop", options.Desktop);
}

// The reader's words for a command line, said of a settings line.
std::string AsSetting(std::string message) {
  const std::string from = "option --";
  // The search goes on from the place of the erasure, because the text behind it has moved there:
  // "option --scale" becomes "scale".
  for (size_t at = message.find(from); at != std::string::npos; at = message.find(from, at))
    message.erase(at, from.size());
  return message;
}

// The first few problems, then how many more there were: a file of nonsense
// gives a few lines, not one per line of it.
void WarnOfSettings(const std::string& path, std::vector<SettingProblem>& problems, std::ostream& warnings) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const SettingProblem& a, const SettingProblem& b) { return a.Line < b.Line; });
  const size_t shown = std::min(problems.size(), MostSettingWarnings);
  for (size_t i = 0; i < shown; ++i)
    warnings << "roomwalk: " << path << (problems[i].Line > 0 ? ":" + std::to_string(problems[i].Line) : "") << ": "
             << problems[i].Message << "\n";
  if (problems.size() > shown)
    warnings << "roomwalk: " << path << ": and " << problems.size() - shown
             << " more lines that are not settings of the window\n";
}

}  // namespace

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options, std::string& error) {
  OptionReader reader;
  AddWindowOptions(reader, options);
  return reader.Read(args, error);
}

bool ApplyWindowSetting(const std::string& name, const std::string& value, WindowOptions& options, std::string& error) {
  for (const char* only : CommandLineOnly)
    if (name == only) {
      error = "'" + name + "' is given on the command line only";
      return false;
    }
  if (name.empty() || name[0] == '-') {
    error = "unknown setting '" + name + "' (names go without dashes)";
    return false;
  }
  OptionReader reader;
  AddWindowOptions(reader, options);
  if (reader.Read({"--" + name + "=" + value}, error)) return true;
  error = error.rfind("unknown option", 0) == 0 ? "unknown setting '" + name + "'" : AsSetting(error);
  return false;
}

bool LoadWindowOptions(const std::vector<std::string>& args, WindowOptions& options, std::string& error,
                       std::ostream& warnings) {
  WindowOptions asked;
  if (!ParseWindowOptions(args, asked, error)) return false;
  options = WindowOptions{};
  if (!asked.NoConfig) {
    const std::string path = asked.ConfigFile.empty() ? DefaultSettingsPath() : asked.ConfigFile;
    options.SettingsPath = path;
    const std::optional<SettingsText> file = path.empty() ? std::nullopt : ReadSettingsFile(path);
    if (!file && !asked.ConfigFile.empty())
      warnings << "roomwalk: " << path << " does not exist yet; it is written when a setting"
               << " changes in the window\n";
    if (file) {
      // Problems of the file and of its settings, in the order of the lines.
      std::vector<SettingProblem> problems = file->Problems;
      if (!file->Whole) {
        problems.front().Message += "; it is left as it is, and the window's settings are not saved";
        options.SettingsPath.clear();
      }
      for (const Setting& setting : file->Settings) {
        std::string why;
        if (!ApplyWindowSetting(setting.Name, setting.Value, options, why)) problems.push_back({setting.Line, why});
      }
      WarnOfSettings(path, problems, warnings);
    }
  }
  const std::string settingsPath = options.SettingsPath;
  ParseWindowOptions(args, options, error);  // read once already: it cannot fail
  options.SettingsPath = settingsPath;
  return true;
}
