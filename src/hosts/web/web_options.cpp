#include "hosts/web/web_options.h"

#include <optional>

#include "platform/number_text.h"

namespace {

std::string BadValue(std::string_view name, std::string_view need, std::string_view value) {
  return "the parameter " + std::string(name) + " needs " + std::string(need) + " (got '" + std::string(value) + "')";
}

// As a flag's value on the command line.
std::optional<bool> Truth(std::string_view word) {
  // The match is exact: "True" is in neither list and gives nothing.
  for (const char* yes : {"true", "yes", "on", "1"})
    if (word == yes) return true;
  for (const char* no : {"false", "no", "off", "0"})
    if (word == no) return false;
  return std::nullopt;
}

}  // namespace

bool TakeWebParameter(std::string_view name, std::string_view value, WebRunOptions& options, std::string& error) {
  if (name == "frames") {
    options.TestRun = true;
    if (ParseNumber(value, options.Frames) && options.Frames >= 1) return true;
    error = BadValue(name, "a whole number of passes from 1", value);
  } else if (name == "ticks-per-pass") {
    options.TestRun = true;
    if (ParseNumber(value, options.TicksPerPass)) return true;
    error = BadValue(name, "a whole number of ticks from 0", value);
  } else if (name == "script") {
    options.TestRun = true;
    options.Start.ScriptFile = value;
    if (!value.empty()) return true;
    error = BadValue(name, "a file", value);
  } else if (name == "level") {
    options.Start.LevelFile = value;
    if (!value.empty()) return true;
    error = BadValue(name, "a file", value);
  } else if (name == "detail") {
    if (ParseNumber(value, options.Screen.Detail) && options.Screen.Detail >= 1 && options.Screen.Detail <= MaxDetail)
      return true;
    error = BadValue(name, "a whole number from 1 to " + std::to_string(MaxDetail), value);
  } else if (name == "aspect") {
    std::string why;
    if (TakeAspect(std::string(value), options.Screen, why)) return true;
    error = BadValue(name, "a display shape from 4:3 to 32:9 like 16:9", value) + ": " + why;
  } else if (name == "acceleration") {
    if (const std::optional<bool> on = Truth(value)) {
      options.Start.KeysAccelerate = *on;
      return true;
    }
    error = BadValue(name, "1 or 0 (true or false, on or off, yes or no)", value);
  } else {
    error = "unknown parameter '" + std::string(name) + "'";
  }
  return false;
}
