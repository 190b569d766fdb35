// The clips the engine plays, one WAV file each in the data folder beside the
// texture pages. A missing file is a silent clip; a file that cannot be read
// is one too, and says why in Problems.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class SoundName : uint8_t {
  Footstep1,
  Footstep2,
  Footstep3,
  Footstep4,
  Landing,
  WallBump,
  LiftStart,
  LiftHum,
  LiftStop,
  DoorMotor,
  DoorStop,
  Switch,
};
constexpr int SoundCount = 12;

// The file that holds each clip.
constexpr const char* SoundFileNames[SoundCount] = {
    "footstep-1.wav", "footstep-2.wav", "footstep-3.wav", "footstep-4.wav", "landing.wav",   "bump.wav",
    "lift-start.wav", "lift-hum.wav",   "lift-stop.wav",  "door-motor.wav", "door-stop.wav", "switch.wav",
};

struct SoundBank {
  std::array<std::vector<int16_t>, SoundCount> Clips;  // one channel at SampleRate
  std::vector<std::string> Problems;                   // "FILE: why", one for each unreadable file

  const std::vector<int16_t>& Clip(SoundName name) const { return Clips[static_cast<size_t>(name)]; }
};

// The folder's clips; an empty folder is the working directory.
SoundBank LoadSoundBank(const std::string& folder);

// The sound's name as the tools take it: its file's name without ".wav".
std::string SoundTitle(SoundName name);
