// The engine's sound: 16-bit samples at 44,100 a second, two channels (left,
// right) mixed for every pass, 35 passes a second.
#pragma once
#include <cstdint>

constexpr int32_t SampleRate = 44100;
constexpr int32_t SamplesPerPass = 1260;
constexpr int32_t SoundChannels = 2;
constexpr int32_t PassMixLength = SamplesPerPass * SoundChannels;

// Loudness and gains in units of 1/32768: 32768 is the clip as it is.
constexpr int32_t FullGain = 32768;

// No clip plays longer than this.
constexpr int32_t MaxClipSeconds = 10;
constexpr int32_t MaxClipSamples = MaxClipSeconds * SampleRate;
