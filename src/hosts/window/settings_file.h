// The window's settings file: lines `name = value`, `#` or `;` starting a
// comment, read with inih; written back whole (a temporary, then a rename)
// with the player's own lines and comments kept. Only a regular file of at
// most MaxSettingsBytes is read, and only a file read whole is replaced.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

constexpr size_t MaxSettingsBytes = 1 << 20;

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
  bool Whole = true;                     // false: the file exists but could not be read whole
};

// $XDG_CONFIG_HOME/roomwalk/roomwalk.conf, else ~/.config/roomwalk/roomwalk.conf;
// empty when neither folder can be named.
std::string DefaultSettingsPath();

// The settings of the text. Lines that are not `name = value` are problems;
// the rest still count.
SettingsText ParseSettings(const std::string& text);

// The file's settings; nullopt when it does not exist. A file that exists but
// cannot be read whole (no permission, not a regular file, too large) is one
// problem, and Whole is false.
std::optional<SettingsText> ReadSettingsFile(const std::string& path);

// Sets each name to its value (nullopt: removes the name) in the file, keeping
// every other line; a name not in the file yet is added at the end. Creates
// the file and its folder when missing. A symbolic link is written through to
// its target, whose mode is kept. Writers of one file take turns (a lock on
// its folder): each reads the file afresh just before its rename, so that
// another window's changes are kept, and removes the temporaries that killed
// writers left. A file that cannot be read whole is left as it is. False with
// the reason.
bool UpdateSettingsFile(const std::string& path, const std::map<std::string, std::optional<std::string>>& changes,
                        std::string& error);
