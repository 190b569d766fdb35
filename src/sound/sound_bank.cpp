#include "sound/sound_bank.h"

#include <filesystem>
#include <system_error>

#include "sound/wav_file.h"

SoundBank LoadSoundBank(const std::string& folder) {
  SoundBank bank;
  for (int i = 0; i < SoundCount; ++i) {
    const std::filesystem::path path =
        folder.empty() ? std::filesystem::path(SoundFileNames[i]) : std::filesystem::path(folder) / SoundFileNames[i];
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) continue;
    std::string problem;
    if (!ReadEngineClip(path.string(), bank.Clips[static_cast<size_t>(i)], problem))
      bank.Problems.push_back(path.string() + ": " + problem);
  }
  return bank;
}

std::string SoundTitle(SoundName name) {
  const std::string file = SoundFileNames[static_cast<size_t>(name)];
  return file.substr(0, file.size() - 4);
}
