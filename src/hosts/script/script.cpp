#include "hosts/script/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/wrap16.h"

namespace {

constexpr size_t ExcerptLength = 60;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool AllDigits(const std::string& word, bool hex) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [hex](unsigned char c) {
    return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
  });
}

// A number without a sign, within [lo, hi].
bool Unsigned(const std::string& word, long long lo, long long hi, long long& value, int base = 10) {
  return AllDigits(word, base == 16) && ParseNumber(word, value, base) && value >= lo && value <= hi;
}

// A number that may carry a minus sign, within [lo, hi].
bool Signed(const std::string& word, long long lo, long long hi, long long& value) {
  const bool minus = !word.empty() && word[0] == '-';
  return AllDigits(minus ? word.substr(1) : word, false) && ParseNumber(word, value) && value >= lo && value <= hi;
}

// Applies one event to the pass; returns what is wrong with it, or "".
std::string ParseEvent(const std::vector<std::string>& w, ScriptPass& pass) {
  const std::string& kind = w[1];
  long long n = 0;
  if (kind == "press" || kind == "release") {
    if (w.size() != 3 || !Unsigned(w[2], 1, 127, n)) return kind + " takes one scan code from 1 to 127";
    pass.KeyBytes.push_back(static_cast<uint8_t>(kind == "press" ? n : n + 128));
    return "";
  }
  if (kind == "bytes") {
    if (w.size() < 3) return "bytes takes one or more hexadecimal bytes from 00 to FF";
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i].size() > 2 || !Unsigned(w[i], 0, 0xFF, n, 16))
        return "bytes takes hexadecimal bytes from 00 to FF, not '" + PrintableExcerpt(w[i]) + "'";
      pass.KeyBytes.push_back(static_cast<uint8_t>(n));
    }
    return "";
  }
  if (kind == "mouse") {
    long long dx = 0, dy = 0, buttons = 0;
    if (w.size() != 5 || !Signed(w[2], -32768, 32767, dx) || !Signed(w[3], -32768, 32767, dy) ||
        !Unsigned(w[4], 0, 255, buttons))
      return "mouse takes dx and dy from -32768 to 32767 and buttons from 0 to 255";
    pass.MouseDX = Wrap16(pass.MouseDX + dx);
    pass.MouseDY = Wrap16(pass.MouseDY + dy);
    pass.MouseButtons = static_cast<uint8_t>(buttons);
    return "";
  }
  return "unknown event '" + PrintableExcerpt(kind) + "' (press, release, bytes or mouse)";
}

// The words of a line, without its comment.
std::vector<std::string> Words(const std::string& line) {
  // Without a '#', find gives npos and substr takes the whole line.
  const std::string text = line.substr(0, line.find('#'));
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    // The carriage return counts as space, so lines ending in CR LF read like the others.
    at = text.find_first_not_of(" \t\r\v\f", at);
    if (at == std::string::npos) break;
    const size_t end = std::min(text.find_first_of(" \t\r\v\f", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

std::string PrintableExcerpt(const std::string& line) {
  std::string shown;
  size_t i = 0;
  // The limit applies to the text as shown, where an escaped byte takes four characters: 59
  // characters and one escape make 63 before the dots.
  for (; i < line.size() && shown.size() < ExcerptLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  if (i < line.size()) shown += "...";
  return shown;
}

std::optional<Script> ParseScript(const std::string& text, std::string& error) {
  Script script;
  // Starts at the lowest pass allowed, so the first event is never out of order.
  int32_t lastPass = 1;
  int lineNumber = 0;
  size_t at = text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0 ? ByteOrderMark.size() : 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    // One character beyond the limit is kept, enough for the test below to notice a line that is
    // too long without copying all of it.
    const std::string line = text.substr(at, std::min(end - at, MaxScriptLineLength + 1));
    at = end + 1;
    const std::string where = "line " + std::to_string(++lineNumber) + ": ";
    if (line.size() > MaxScriptLineLength) {
      error = where + "longer than " + std::to_string(MaxScriptLineLength) + " characters";
      return std::nullopt;
    }
    const std::vector<std::string> w = Words(line);
    // Blank and comment lines are skipped after they are counted, so line numbers in messages
    // match the file.
    if (w.empty()) continue;
    long long pass = 0;
    std::string problem;
    // The word count has to be tested before ParseEvent, which reads w[1]. A pass may repeat the
    // one before; its events then join the same entry.
    if (!Unsigned(w[0], 1, INT32_MAX, pass))
      problem = "the pass '" + PrintableExcerpt(w[0]) + "' is not a whole number from 1 to 2147483647";
    else if (w.size() < 2)
      problem = "the pass needs an event after it (press, release, bytes or mouse)";
    else if (pass < lastPass)
      problem = "pass " + std::to_string(pass) + " comes after pass " + std::to_string(lastPass);
    else
      problem = ParseEvent(w, script.Passes[static_cast<int32_t>(pass)]);
    if (!problem.empty()) {
      error = where + problem + " in \"" + PrintableExcerpt(line) + "\"";
      return std::nullopt;
    }
    lastPass = static_cast<int32_t>(pass);
  }
  return script;
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
  std::string text;
  std::string problem;
  if (!ReadRegularFile(path, MaxScriptBytes, text, problem)) {
    error = "cannot read the script " + path + ": " + problem;
    return std::nullopt;
  }
  std::optional<Script> script = ParseScript(text, error);
  if (!script) error = path + ": " + error;
  return script;
}
