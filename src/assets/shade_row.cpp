// The nearest-colour search of one shade level.
//
// Exactly, the distance from colour c to colour s dimmed by f = L / 254 is
//   d = |f s|^2 - 2 f (s . c) + |c|^2 = |f s|^2 + (127 |c|^2 - L (s . c)) / 127,
// so for one s the candidates are ordered by the integer key
//   127 |c|^2 - L (s . c),
// and two exact distances are either equal or at least 1/127 apart. The
// rounded arithmetic of the table moves a distance by less than 2^-19 (each
// target is off by under 2^-31, which moves a distance by under 2^-20; the
// final rounding of at most 3 * 255^2 to 40 bits by under 2^-22), so it can
// only decide between candidates whose keys are equal.
// The search therefore finds the smallest key, and only when colours of
// different red, green and blue share it does it ask the rounded arithmetic.
#include <cstring>

#include "assets/shade_arithmetic.h"
#include "assets/shades.h"

namespace {

constexpr int Colours = 256;
constexpr int Lanes = 4;
using Floats = float __attribute__((vector_size(Lanes * sizeof(float))));
using Ints = int32_t __attribute__((vector_size(Lanes * sizeof(int32_t))));

// Keys are first found in float: with bytes up to 255 each product of the dot
// product (at most 64770 * 255 < 2^24) is exact, the two sums round by at most
// 1 and 2, 127 |c|^2 (below 2^25) by 1 and the final difference (below 2^26)
// by 2. A float key is thus within 6 of the exact one, and every colour of the
// smallest exact key lies within 12 of the smallest float key; the margin also
// covers the rounding (at most 2) of the threshold itself. A colour alone
// within the margin is the nearest; otherwise those within it are checked in
// integers.
constexpr float NearMargin = 16.0f;
constexpr float PaddingKey = 1.0e30f;

// The palette's distinct colours, lowest index first, in columns for the
// vector loops, padded to whole vectors with keys that never come near.
struct Candidates {
  int Count = 0;  // distinct colours
  int Padded = 0;
  uint8_t Index[Colours];
  alignas(16) float Red[Colours];
  alignas(16) float Green[Colours];
  alignas(16) float Blue[Colours];
  alignas(16) float Weight[Colours];  // 127 |c|^2
  int32_t ExactWeight[Colours];
};

uint32_t Rgb(const uint8_t* colour) {
  return static_cast<uint32_t>(colour[0]) << 16 | static_cast<uint32_t>(colour[1]) << 8 | colour[2];
}

// firstOf[c] is the lowest index with the red, green and blue of colour c:
// an equal colour of higher index can never win the strict comparison.
void CollectDistinct(const uint8_t* palette, uint8_t firstOf[Colours], Candidates& cand) {
  constexpr uint32_t Slots = 1024;
  int16_t slot[Slots];
  for (int16_t& s : slot) s = -1;
  for (int c = 0; c < Colours; ++c) {
    const uint32_t rgb = Rgb(palette + 3 * c);
    uint32_t h = (rgb * 2654435761u) >> 22;
    while (slot[h] >= 0 && Rgb(palette + 3 * slot[h]) != rgb) h = (h + 1) % Slots;
    if (slot[h] < 0) {
      slot[h] = static_cast<int16_t>(c);
      const uint8_t* p = palette + 3 * c;
      const int32_t norm = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
      const int n = cand.Count++;
      cand.Index[n] = static_cast<uint8_t>(c);
      cand.Red[n] = p[0];
      cand.Green[n] = p[1];
      cand.Blue[n] = p[2];
      cand.ExactWeight[n] = 127 * norm;
      cand.Weight[n] = static_cast<float>(cand.ExactWeight[n]);
    }
    firstOf[c] = static_cast<uint8_t>(slot[h]);
  }
  cand.Padded = (cand.Count + Lanes - 1) / Lanes * Lanes;
  for (int n = cand.Count; n < cand.Padded; ++n) {
    cand.Red[n] = cand.Green[n] = cand.Blue[n] = 0.0f;
    cand.Weight[n] = PaddingKey;
  }
}

Floats Splat(float x) { return Floats{x, x, x, x}; }

Floats Load(const float* p) {
  Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The float keys of all candidates, stored, and the lowest two of each lane.
struct ApproximateSearch {
  float Smallest;  // of all keys
  int At;          // the candidate of the smallest key
  bool Alone;      // no other key within the margin of it
};

ApproximateSearch ApproximateKeys(const Candidates& cand, const float weighted[3], float keys[Colours]) {
  const Floats wr = Splat(weighted[0]), wg = Splat(weighted[1]), wb = Splat(weighted[2]);
  Floats lowest = Splat(PaddingKey), second = Splat(PaddingKey);
  Ints at = {0, 0, 0, 0}, number = {0, 1, 2, 3};
  for (int n = 0; n < cand.Padded; n += Lanes) {
    const Floats dot = (wr * Load(cand.Red + n) + wg * Load(cand.Green + n)) + wb * Load(cand.Blue + n);
    const Floats key = Load(cand.Weight + n) - dot;
    std::memcpy(keys + n, &key, sizeof key);
    const Ints lower = key < lowest;
    second = lower ? lowest : (key < second ? key : second);
    at = lower ? number : at;
    lowest = lower ? key : lowest;
    number += Lanes;
  }
  int lane = 0;
  for (int l = 1; l < Lanes; ++l)
    if (lowest[l] < lowest[lane]) lane = l;
  const float threshold = lowest[lane] + NearMargin;
  int near = 0;
  for (int l = 0; l < Lanes; ++l) near += (lowest[l] <= threshold) + (second[l] <= threshold);
  return {lowest[lane], at[lane], near == 1};
}

struct Tied {
  int Count = 0;
  int Member[Colours];  // candidate numbers, lowest index first
};

// The candidates of the smallest exact key among those near the float minimum.
void ExactNearest(const Candidates& cand, const uint8_t* source, int level, const float keys[Colours], float threshold,
                  Tied& tied) {
  int32_t best = 0;
  tied.Count = 0;
  const Floats limit = Splat(threshold);
  for (int n = 0; n < cand.Padded; n += Lanes) {
    const Ints near = Load(keys + n) <= limit;
    if ((near[0] | near[1] | near[2] | near[3]) == 0) continue;
    for (int k = n; k < n + Lanes; ++k) {
      if (keys[k] > threshold) continue;
      const int32_t dot = source[0] * static_cast<int32_t>(cand.Red[k]) +
                          source[1] * static_cast<int32_t>(cand.Green[k]) +
                          source[2] * static_cast<int32_t>(cand.Blue[k]);
      const int32_t key = cand.ExactWeight[k] - level * dot;
      if (tied.Count == 0 || key < best) {
        best = key;
        tied.Count = 0;
      } else if (key > best) {
        continue;
      }
      tied.Member[tied.Count++] = k;
    }
  }
}

// Equally distant colours in exact arithmetic: the rounded distances decide,
// and among equal ones the lowest index.
uint8_t DecideByRounding(const uint8_t* palette, const uint8_t* source, ShadeFixed factor, const Candidates& cand,
                         const Tied& tied) {
  const ShadeFixed target[3] = {ShadeTarget(source[0], factor), ShadeTarget(source[1], factor),
                                ShadeTarget(source[2], factor)};
  uint8_t best = cand.Index[tied.Member[0]];
  ShadeDistanceUnits bestD = ShadeDistance(target, palette + 3 * best);
  for (int t = 1; t < tied.Count; ++t) {
    const uint8_t c = cand.Index[tied.Member[t]];
    const ShadeDistanceUnits d = ShadeDistance(target, palette + 3 * c);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

}  // namespace

void ComputeShadeRow(const uint8_t* palette, int level, uint8_t out[256]) {
  uint8_t firstOf[Colours];
  Candidates cand;
  CollectDistinct(palette, firstOf, cand);
  const ShadeFixed factor = ShadeFactor(level);
  alignas(16) float keys[Colours];
  Tied tied;
  for (int n = 0; n < cand.Count; ++n) {
    const uint8_t s = cand.Index[n];
    const uint8_t* source = palette + 3 * s;
    const float weighted[3] = {static_cast<float>(level * source[0]), static_cast<float>(level * source[1]),
                               static_cast<float>(level * source[2])};
    const ApproximateSearch search = ApproximateKeys(cand, weighted, keys);
    if (search.Alone) {
      out[s] = cand.Index[search.At];
      continue;
    }
    ExactNearest(cand, source, level, keys, search.Smallest + NearMargin, tied);
    out[s] = tied.Count == 1 ? cand.Index[tied.Member[0]] : DecideByRounding(palette, source, factor, cand, tied);
  }
  for (int s = 0; s < Colours; ++s) out[s] = out[firstOf[s]];
}
