// WAV files: the engine's clips are read from them, whatever the PCM shape
// (8, 16, 24 or 32 bits, any number of channels, any rate), and turned into
// one channel at the engine's rate by integer arithmetic alone, so that a
// file gives the same clip on every machine. Mixes and clips are written as
// 16-bit PCM.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a WAV file holds, as 16-bit samples, channels interleaved.
struct WavSound {
  int32_t Rate = 0;
  int32_t Channels = 0;
  int32_t Bits = 0;  // as the file stores them
  std::vector<int16_t> Samples;
};

// False, with the reason, when the bytes are not a PCM WAV file.
bool ReadWav(const uint8_t* bytes, size_t count, WavSound& sound, std::string& problem);

// One channel (the mean of the channels) at SampleRate, by linear
// interpolation between the file's samples.
std::vector<int16_t> EngineClip(const WavSound& sound);

// The 44-byte header of a 16-bit PCM file whose data is `dataBytes` long.
std::vector<uint8_t> WavHeader(int32_t rate, int32_t channels, uint32_t dataBytes);

// A whole 16-bit PCM file.
std::vector<uint8_t> WavBytes(const int16_t* samples, size_t count, int32_t rate, int32_t channels);

// Reads the file and makes the engine's clip of it; false with the reason.
bool ReadEngineClip(const std::string& path, std::vector<int16_t>& clip, std::string& problem);
