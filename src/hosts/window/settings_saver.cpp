#include "hosts/window/settings_saver.h"

#include <iostream>

#include "hosts/window/settings_file.h"

namespace {
constexpr auto RestTime = std::chrono::seconds(1);
}

void SettingsSaver::Set(const std::string& name, std::optional<std::string> value, Clock::time_point now) {
  if (path_.empty()) return;
  pending_[name] = std::move(value);
  lastChange_ = now;
}

void SettingsSaver::SaveIfRested(Clock::time_point now) {
  if (!pending_.empty() && now - lastChange_ >= RestTime) Save();
}

void SettingsSaver::Save() {
  if (pending_.empty()) return;
  std::string error;
  // A settings file that cannot be written costs the player the change, not
  // the run: one line, once.
  if (!UpdateSettingsFile(path_, pending_, error) && !warned_) {
    std::cerr << "roomwalk: the window's settings are not saved: " << error << "\n";
    warned_ = true;
  }
  pending_.clear();
}
