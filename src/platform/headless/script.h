// The headless run's input script: key bytes and mouse reads, by pass.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ScriptPass {
  std::vector<uint8_t> KeyBytes;        // in file order
  int16_t MouseDX = 0;                  // summed, wrapping in 16 bits
  int16_t MouseDY = 0;
  std::optional<uint8_t> MouseButtons;  // the buttons from this pass on
};

struct Script {
  std::map<int32_t, ScriptPass> Passes;
};

// Parses the text of a script. On a malformed line, returns nothing and sets
// error to a message that names the line.
std::optional<Script> ParseScript(const std::string& text, std::string& error);
