// The pieces the sounds are made of, in integers alone, so that the files
// are the same bytes on every machine: oscillators, noise, filters and
// envelopes over samples at the engine's rate.
#pragma once
#include <cstdint>
#include <vector>

constexpr int64_t Rate = 44100;

constexpr int64_t Milliseconds(int64_t ms) { return ms * Rate / 1000; }

// A sine-like wave (two parabolas) of a phase in 1/65536 of a cycle: -32767..32767.
int32_t Wave(uint32_t phase);

// An oscillator whose frequency (in 1/100 Hz) may change from sample to sample.
class Oscillator {
 public:
  int32_t Next(int64_t centiHertz);

 private:
  uint64_t phase_ = 0;  // in 1/(65536 * Rate * 100) of a cycle
};

// The phase at sample i of a wave of a whole number of hertz: a clip of
// whole seconds then loops without a seam.
uint32_t PhaseAt(int64_t i, int64_t hertz);

// White noise, -32767..32767, the same for the same seed and sample.
int32_t Noise(uint32_t seed, int64_t i);

// A one-pole low-pass: each sample moves 1/`slowness` of the way to the input.
class LowPass {
 public:
  explicit LowPass(int64_t slowness) : slowness_(slowness) {}
  int32_t Next(int32_t x);

 private:
  int64_t slowness_;
  int64_t y_ = 0;  // times 1024
};

// An envelope that rises linearly for `attack` samples, then falls by
// 1/`decay` of itself every sample: 0..32768.
class Decay {
 public:
  Decay(int64_t attack, int64_t decay) : attack_(attack), decay_(decay) {}
  int32_t Next();

 private:
  int64_t attack_;
  int64_t decay_;
  int64_t i_ = 0;
  int64_t level_ = int64_t{1} << 40;
};

// x scaled by a gain of 0..32768.
int32_t Times(int32_t x, int32_t gain);

// The samples fading linearly to silence over the last `samples` of them, so
// that a sound ends without a click.
void FadeOut(std::vector<int32_t>& samples, int64_t length);

// The samples scaled so that the largest is `percent` of full scale, as
// 16-bit samples.
std::vector<int16_t> Normalised(const std::vector<int32_t>& samples, int percent);
