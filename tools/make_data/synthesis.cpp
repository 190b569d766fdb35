#include "synthesis.h"

#include <algorithm>
#include <cstdlib>

#include "hash_noise.h"

int32_t Wave(uint32_t phase) {
  const int64_t p = phase & 0xFFFF;
  const int64_t half = p & 0x7FFF;                         // 0..32767 within the half cycle
  const int64_t arch = 4 * half * (32768 - half) / 32768;  // 0..32767
  return static_cast<int32_t>(p < 0x8000 ? arch : -arch);
}

int32_t Oscillator::Next(int64_t centiHertz) {
  const auto value = Wave(static_cast<uint32_t>(phase_ / (static_cast<uint64_t>(Rate) * 100)));
  phase_ += static_cast<uint64_t>(centiHertz) * 65536;
  phase_ %= static_cast<uint64_t>(Rate) * 100 * 65536;
  return value;
}

uint32_t PhaseAt(int64_t i, int64_t hertz) { return static_cast<uint32_t>((i * hertz * 65536 / Rate) & 0xFFFF); }

int32_t Noise(uint32_t seed, int64_t i) {
  return static_cast<int32_t>(Hash(static_cast<uint32_t>(i), 0x5EED, seed) % 65535u) - 32767;
}

int32_t LowPass::Next(int32_t x) {
  y_ += (int64_t{x} * 1024 - y_) / slowness_;
  return static_cast<int32_t>(y_ / 1024);
}

int32_t Decay::Next() {
  const int64_t i = i_++;
  if (i < attack_) return static_cast<int32_t>(32768 * i / attack_);
  const auto value = static_cast<int32_t>(level_ >> 25);
  level_ -= level_ / decay_;
  return value;
}

int32_t Times(int32_t x, int32_t gain) { return static_cast<int32_t>(int64_t{x} * gain / 32768); }

void FadeOut(std::vector<int32_t>& samples, int64_t length) {
  const auto n = static_cast<int64_t>(samples.size());
  if (length > n) length = n;
  for (int64_t i = 0; i < length; ++i) {
    int32_t& s = samples[static_cast<size_t>(n - 1 - i)];
    s = static_cast<int32_t>(int64_t{s} * i / length);
  }
}

std::vector<int16_t> Normalised(const std::vector<int32_t>& samples, int percent) {
  int64_t peak = 1;
  for (int32_t s : samples) peak = std::max<int64_t>(peak, std::llabs(s));
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(int64_t{samples[i]} * 32767 * percent / 100 / peak);
  return out;
}
