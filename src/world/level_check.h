// The level checker: the errors of the format, then the warnings about a
// level that reads but cannot be played as meant. A plain function of the
// file's text, so that every host prints the same lines.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LevelMessage {
  uint32_t Line = 0;     // 0 when no line is at fault
  bool Warning = false;  // an error otherwise
  std::string Text;      // the whole line: "FILE:LINE: message" or "FILE:LINE: warning: message"
  // Where on the ground it points, for a plan of the level.
  bool HasPlace = false;
  double X = 0, Y = 0;
};

// Checks the level file's text; name is what the lines call the file. With
// pages >= 0 the texture numbers are checked against that many pages of
// MYWALLS.DAT. An error stops the checks: then it is the only line. Warnings
// come in the order of their lines.
std::vector<LevelMessage> CheckLevel(std::string_view text, std::string_view name, int pages = -1);

bool HasError(const std::vector<LevelMessage>& messages);
