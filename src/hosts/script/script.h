// The headless run's input script: key bytes and mouse reads, by pass.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ScriptPass {
  std::vector<uint8_t> KeyBytes;  // in file order
  int16_t MouseDX = 0;            // summed, wrapping in 16 bits
  int16_t MouseDY = 0;
  std::optional<uint8_t> MouseButtons;  // the buttons from this pass on
};

struct Script {
  std::map<int32_t, ScriptPass> Passes;
};

// Bounds on what a script may hold: a recording of hours of walking stays
// far below them, and a runaway input (a device, a huge file) is refused.
constexpr size_t MaxScriptBytes = 16 * 1024 * 1024;
constexpr size_t MaxScriptLineLength = 4096;

// Parses the text of a script. On a malformed line, returns nothing and sets
// error to a message that names the line.
std::optional<Script> ParseScript(const std::string& text, std::string& error);

// Reads and parses the script file at path; on failure the message names the
// file (and the line, when one is malformed).
std::optional<Script> LoadScript(const std::string& path, std::string& error);

// A line of input as it may be shown in a message: control and non-ASCII
// bytes escaped, and cut after a screenful.
std::string PrintableExcerpt(const std::string& line);
