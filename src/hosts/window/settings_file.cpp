#include "hosts/window/settings_file.h"

#include <ini.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Hands inih one line of the text per call, so that the line number is the
// number of calls; a line longer than inih's buffer is a problem. The
// line goes without its indentation (inih would take an indented line as
// more of the value above), and a [section] line as an empty one, with a
// problem noted: the file has no sections.
struct LineSource {
  const std::string& Text;
  std::vector<SettingProblem>& Problems;
  size_t Next = 0;
  int Line = 0;
  bool Unread = false;  // the line holds something that is neither a setting nor noted yet

  void NoteUnread() {
    if (Unread) Problems.push_back({Line, "not a setting (a setting is a line name = value)"});
    Unread = false;
  }
};

char* NextLine(char* into, int room, void* source) {
  LineSource& s = *static_cast<LineSource*>(source);
  s.NoteUnread();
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
    s.Problems.push_back({s.Line, "the settings file has no [sections]"});
    length = 0;
  } else if (length > static_cast<size_t>(room - 2)) {
    s.Problems.push_back({s.Line, "too long (at most " + std::to_string(room - 2) + " characters)"});
    length = 0;
  }
  const auto first = s.Text.begin() + static_cast<std::ptrdiff_t>(begin);
  const bool blank = std::all_of(first, first + static_cast<std::ptrdiff_t>(length),
                                 [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
  s.Unread = !blank && *first != '#' && *first != ';';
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
  g.Source->Unread = false;
  return 1;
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
  LineSource source{text, out.Problems};
  Gathering gathering{&source, &out};
  // One pass: a line that holds something, was not noted already and gave
  // inih no setting is not a setting.
  ini_parse_stream(NextLine, &source, TakeSetting, &gathering);
  source.NoteUnread();
  return out;
}

std::optional<SettingsText> ReadSettingsFile(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::nullopt;
  std::string text, problem;
  if (!ReadRegularFile(path, MaxSettingsBytes, text, problem)) {
    SettingsText unreadable;
    unreadable.Whole = false;
    unreadable.Problems.push_back({0, "cannot be read: " + problem});
    return unreadable;
  }
  return ParseSettings(text);
}
