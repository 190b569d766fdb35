/*
 * Reads a script line by line, splits each line into words and adds its event to the entry for its
 * pass. Several lines may name the same pass: key bytes are appended, motion is summed and the
 * last button value stands. The first bad line discards everything parsed so far.
 */
#include "platform/headless/script.h"

#include <sstream>

#include "platform/number_text.h"

namespace {

bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// Applies one event line to the pass; false when the line is malformed.
bool ParseEvent(const std::vector<std::string>& w, ScriptPass& pass) {
  const std::string& kind = w[1];
  long long n = 0;
  if (kind == "press" || kind == "release") {
    if (w.size() != 3 || !ParseNumber(w[2], n) || !InRange(n, 1, 127)) return false;
    // Scan code 30 becomes byte 30 on a press and 158 on a release.
    pass.KeyBytes.push_back(static_cast<uint8_t>(kind == "press" ? n : n + 128));
    return true;
  }
  if (kind == "bytes") {
    if (w.size() < 3) return false;
    for (size_t i = 2; i < w.size(); ++i) {
      // Bytes are hexadecimal and at most two characters long: \"E0 4B\" adds 224 and 75.
      if (w[i].size() > 2 || !ParseNumber(w[i], n, 16)) return false;
      pass.KeyBytes.push_back(static_cast<uint8_t>(n));
    }
    return true;
  }
  if (kind == "mouse") {
    long long dx = 0, dy = 0, buttons = 0;
    if (w.size() != 5 || !ParseNumber(w[2], dx) || !ParseNumber(w[3], dy) ||
        !ParseNumber(w[4], buttons) || !InRange(dx, -32768, 32767) || !InRange(dy, -32768, 32767) ||
        !InRange(buttons, 0, 255))
      return false;
    // The sum is cut to 16 bits through the unsigned type: 32767 plus 1 becomes -32768.
    pass.MouseDX = static_cast<int16_t>(static_cast<uint16_t>(pass.MouseDX + dx));
    pass.MouseDY = static_cast<int16_t>(static_cast<uint16_t>(pass.MouseDY + dy));
    pass.MouseButtons = static_cast<uint8_t>(buttons);
    return true;
  }
  return false;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  int32_t lastPass = 1;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Files with CRLF line ends would otherwise carry the carriage return into the error message.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    int32_t pass = 0;
    const bool passOk = ParseNumber(w[0], pass) && pass >= 1;
    // The tests run left to right, so ParseEvent, which reads w[1], is reached only with a valid
    // pass and at least two words.
    if (!passOk || w.size() < 2 || !ParseEvent(w, script.Passes[passOk ? pass : 0])) {
      error = "line " + std::to_string(lineNumber) + ": malformed event: " + line;
      return std::nullopt;
    }
    // Passes may repeat but not go back: 5 then 5 is accepted, 5 then 3 is refused.
    if (pass < lastPass) {
      error = "line " + std::to_string(lineNumber) + ": pass " + std::to_string(pass) +
              " comes after pass " + std::to_string(lastPass);
      return std::nullopt;
    }
    lastPass = pass;
  }
  return script;
}
