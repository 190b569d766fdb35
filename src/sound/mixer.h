// The pass's mix: the pass's events start voices, every voice is placed
// where its sound comes from and heard from the viewer, and the voices are
// summed into the pass's samples in integers alone, so that a run gives the
// same samples on every machine.
#pragma once
#include <array>
#include <cstdint>

#include "platform/keyboard.h"
#include "sound/hearing.h"
#include "sound/sound_bank.h"
#include "sound/sound_format.h"
#include "world/pass_events.h"

// At most this many sounds play at once; a new one takes the place of the
// quietest (the oldest of the quietest) when it is at least as loud.
constexpr int MaxVoices = 6;

struct Voice {
  bool Playing = false;
  bool Loops = false;     // a mover's or door's run, held while it runs
  bool Held = false;      // a loop that this pass's events still run
  uint8_t Clip = 0;       // SoundName
  int32_t Key = -1;       // a loop's mover or door
  uint32_t Position = 0;  // the next sample of the clip
  uint32_t Order = 0;     // when it started: the voices started before it
  int32_t Loudness = 0;   // before distance, portals and side
  SoundPlace Place;
  EarGains Gains;  // as the last pass ended
};

struct SoundState {
  SoundBank Bank;
  bool Enabled = true;   // false: nothing is mixed and every pass is silent
  bool Muted = false;    // the mute key: the voices play on, unheard
  int32_t Volume = 100;  // per cent of the mix
  std::array<Voice, MaxVoices> Voices{};
  uint32_t VoicesStarted = 0;
  std::array<int16_t, PassMixLength> Mix{};  // the pass's samples, left and right in turn
};

// The clip, loudness and whether it loops for each kind of event.
struct EventSound {
  SoundName Clip;
  int32_t Loudness;
  bool Loops;
};
EventSound SoundOf(const PassEvent& event);

// Starts the pass's voices and mixes the pass heard from the viewer at its end.
void MixPass(SoundState& sound, const World& world, const Viewer& viewer, const PassEvents& events);

// The scan code of the mute key (M).
constexpr uint8_t ScanMute = 50;
// The presses of the mute key since the last pass, each turning the sound off or on.
void TakeSoundKeys(SoundState& sound, KeyboardState& keys);
