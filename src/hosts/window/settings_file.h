// The window's settings file: lines `name = value`, `#` or `;` starting a
// comment, read with inih; written back whole (a temporary, then a rename)
// with the player's own lines and comments kept.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Setting {
  std::string Name;
  std::string Value;
  int Line = 0;
};

// A line that is not a setting; line 0 for the file as a whole.
struct SettingProblem {
  int Line = 0;
  std::string Message;
};

struct SettingsText {
  std::vector<Setting> Settings;         // in the file's order
  std::vector<SettingProblem> Problems;  // by line, one per bad line
};

// $XDG_CONFIG_HOME/roomwalk/roomwalk.conf, else ~/.config/roomwalk/roomwalk.conf;
// empty when neither folder can be named.
std::string DefaultSettingsPath();

// The settings of the text. Lines that are not `name = value` are problems;
// the rest still count.
SettingsText ParseSettings(const std::string& text);

// The file's settings; nullopt when it does not exist. A file that exists but
// cannot be read is one problem.
std::optional<SettingsText> ReadSettingsFile(const std::string& path);

// Sets each name to its value (nullopt: removes the name) in the file, keeping
// every other line; a name not in the file yet is added at the end. Creates
// the file and its folder when missing. False with the reason.
bool UpdateSettingsFile(const std::string& path,
                        const std::map<std::string, std::optional<std::string>>& changes,
                        std::string& error);
