#include "hosts/window/settings_file.h"

#include <ini.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Hands inih one line of the text per call, so that the line number is the
// number of calls; a line longer than inih's buffer is a problem. The
// line goes without its indentation (inih would take an indented line as
// more of the value above), and a [section] line as an empty one, with a
// problem noted: the file has no sections.
struct LineSource {
  const std::string& Text;
  std::vector<SettingProblem>* Problems = nullptr;  // null: noted already
  size_t Next = 0;
  int Line = 0;
};

char* NextLine(char* into, int room, void* source) {
  LineSource& s = *static_cast<LineSource*>(source);
  if (s.Next >= s.Text.size() || room < 2) return nullptr;
  size_t end = s.Text.find('\n', s.Next);
  const size_t after = end == std::string::npos ? s.Text.size() : end + 1;
  if (end == std::string::npos) end = s.Text.size();
  size_t begin = s.Next;
  while (begin < end && (s.Text[begin] == ' ' || s.Text[begin] == '\t')) ++begin;
  s.Next = after;
  ++s.Line;
  size_t length = end - begin;
  if (length > 0 && s.Text[begin] == '[') {
    if (s.Problems) s.Problems->push_back({s.Line, "the settings file has no [sections]"});
    length = 0;
  } else if (length > static_cast<size_t>(room - 2)) {
    if (s.Problems)
      s.Problems->push_back(
          {s.Line, "too long (at most " + std::to_string(room - 2) + " characters)"});
    length = 0;
  }
  std::memcpy(into, s.Text.data() + begin, length);
  into[length] = '\n';
  into[length + 1] = '\0';
  return into;
}

struct Gathering {
  LineSource* Source;
  SettingsText* Out;
};

// A `#` comment after a value, as people write them (inih knows only `;`).
std::string WithoutComment(std::string value) {
  for (size_t at = value.find('#'); at != std::string::npos; at = value.find('#', at + 1))
    if (at == 0 || value[at - 1] == ' ' || value[at - 1] == '\t') {
      value.erase(at);
      break;
    }
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  return value;
}

int TakeSetting(void* user, const char*, const char* name, const char* value) {
  Gathering& g = *static_cast<Gathering*>(user);
  g.Out->Settings.push_back({name, WithoutComment(value), g.Source->Line});
  return 1;
}

int IgnoreSetting(void*, const char*, const char*, const char*) { return 1; }

// The key of a `name = value` line, for rewriting the file; empty for other lines.
std::string KeyOf(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#' || line[first] == ';') return {};
  const size_t equals = line.find_first_of("=:");
  if (equals == std::string::npos) return {};
  std::string key = line.substr(first, equals - first);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  return key;
}

}  // namespace

std::string DefaultSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    base = fs::path(home) / ".config";
  }
  return (base / "roomwalk" / "roomwalk.conf").string();
}

SettingsText ParseSettings(const std::string& text) {
  SettingsText out;
  LineSource source{text, &out.Problems};
  Gathering gathering{&source, &out};
  int bad = ini_parse_stream(NextLine, &source, TakeSetting, &gathering);
  // inih names only the first line it could not read; the reading goes on
  // after it, once per bad line, so that each is named.
  int offset = 0;
  while (bad > 0) {
    const int line = offset + bad;
    out.Problems.push_back({line, "not a setting (a setting is a line name = value)"});
    offset = line;
    size_t next = 0;
    for (int i = 0; i < line && next != std::string::npos; ++i) {
      next = text.find('\n', next);
      if (next != std::string::npos) ++next;
    }
    if (next == std::string::npos || next >= text.size()) break;
    const std::string rest = text.substr(next);
    LineSource again{rest};
    bad = ini_parse_stream(NextLine, &again, IgnoreSetting, nullptr);
  }
  std::stable_sort(
      out.Problems.begin(), out.Problems.end(),
      [](const SettingProblem& a, const SettingProblem& b) { return a.Line < b.Line; });
  return out;
}

std::optional<SettingsText> ReadSettingsFile(const std::string& path) {
  std::error_code code;
  if (!fs::exists(path, code)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || fs::is_directory(path, code)) {
    SettingsText unreadable;
    unreadable.Problems.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
    return unreadable;
  }
  return ParseSettings(text.str());
}

bool UpdateSettingsFile(const std::string& path,
                        const std::map<std::string, std::optional<std::string>>& changes,
                        std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();

  std::set<std::string> written;
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const auto change = changes.find(KeyOf(line));
    if (change == changes.end()) {
      out.push_back(line);
      continue;
    }
    // The first line of a name takes the new value; later ones would undo it.
    if (change->second && written.insert(change->first).second)
      out.push_back(change->first + " = " + *change->second);
  }
  for (const auto& [name, value] : changes)
    if (value && !written.count(name)) out.push_back(name + " = " + *value);

  const fs::path target(path);
  std::error_code code;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), code);
  const std::string temporary = path + ".new-" + std::to_string(getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : out) file << line << "\n";
    file.flush();
    if (!file) {
      error = std::string("cannot write ") + temporary + ": " + std::strerror(errno);
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
