// Keeps what the player changes in the window (fullscreen, size, place) and
// writes it to the settings file once the changes have come to rest.
#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>

class SettingsSaver {
 public:
  using Clock = std::chrono::steady_clock;

  // An empty path saves nothing (--no-config, or no home folder).
  explicit SettingsSaver(std::string path) : path_(std::move(path)) {}

  // The name takes the value (nullopt: goes from the file) at the next save.
  void Set(const std::string& name, std::optional<std::string> value, Clock::time_point now);

  // Saves a second after the last change: a dragged edge gives many sizes.
  void SaveIfRested(Clock::time_point now);
  void Save();

 private:
  std::string path_;
  std::map<std::string, std::optional<std::string>> pending_;
  Clock::time_point lastChange_{};
  bool warned_ = false;
};
