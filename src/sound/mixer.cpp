#include "sound/mixer.h"

#include <algorithm>

namespace {

SoundName Footstep(uint8_t variant) {
  return static_cast<SoundName>(static_cast<uint8_t>(SoundName::Footstep1) + variant % FootstepVariants);
}

constexpr int32_t Percent(int32_t p) { return FullGain * p / 100; }

// A landing is as loud as the fall was fast, from a soft step to a full thud.
int32_t LandingLoudness(int16_t speed) {
  const int32_t s = std::clamp<int32_t>(speed, 2, 12);
  return Percent(20) + (Percent(100) - Percent(20)) * (s - 2) / 10;
}

SoundPlace PlaceOf(const PassEvent& e) { return {e.Room, e.X, e.Y, e.Z}; }

int32_t LoopKey(const PassEvent& e) { return static_cast<int32_t>(e.Kind) << 8 | e.Source; }

bool Silent(const EarGains& g) { return g.Left == 0 && g.Right == 0; }

// The voice a new sound of this loudness may take: a free one, else the
// quietest (the oldest of the quietest) if it is not louder; -1 when none.
int VoiceFor(const SoundState& sound, int32_t louder) {
  int chosen = -1;
  for (int i = 0; i < MaxVoices; ++i) {
    const Voice& v = sound.Voices[static_cast<size_t>(i)];
    if (!v.Playing) return i;
    if (chosen < 0) {
      chosen = i;
      continue;
    }
    const Voice& c = sound.Voices[static_cast<size_t>(chosen)];
    const int32_t a = v.Gains.Louder();
    const int32_t b = c.Gains.Louder();
    if (a < b || (a == b && v.Order < c.Order)) chosen = i;
  }
  if (sound.Voices[static_cast<size_t>(chosen)].Gains.Louder() > louder) return -1;
  return chosen;
}

Voice* HeldLoop(SoundState& sound, int32_t key) {
  for (Voice& v : sound.Voices)
    if (v.Playing && v.Loops && v.Key == key) return &v;
  return nullptr;
}

void StartVoice(SoundState& sound, const World& world, const Viewer& viewer, const PassEvent& event) {
  const EventSound what = SoundOf(event);
  if (sound.Bank.Clip(what.Clip).empty()) return;
  const SoundPlace place = PlaceOf(event);
  if (what.Loops) {
    if (Voice* held = HeldLoop(sound, LoopKey(event))) {
      held->Held = true;
      held->Place = place;
      return;
    }
  }
  const EarGains gains = Hear(world, viewer, place, what.Loudness);
  if (Silent(gains)) return;
  const int slot = VoiceFor(sound, gains.Louder());
  if (slot < 0) return;
  Voice& v = sound.Voices[static_cast<size_t>(slot)];
  v = Voice{};
  v.Playing = true;
  v.Loops = what.Loops;
  v.Held = what.Loops;
  v.Clip = static_cast<uint8_t>(what.Clip);
  v.Key = what.Loops ? LoopKey(event) : -1;
  v.Order = sound.VoicesStarted++;
  v.Loudness = what.Loudness;
  v.Place = place;
  v.Gains = gains;  // it starts as loud as it is heard, not from silence
}

// The gain a fraction i / SamplesPerPass of the way from a to b: the ears
// follow the viewer's motion smoothly through the pass.
int32_t GainAt(int32_t a, int32_t b, int32_t i) { return a + (b - a) * i / SamplesPerPass; }

int32_t Scaled(int32_t sample, int32_t gain) { return sample * gain / FullGain; }

void MixVoice(Voice& v, const std::vector<int16_t>& clip, const EarGains& to, std::array<int32_t, PassMixLength>& sum) {
  const auto length = static_cast<uint32_t>(clip.size());
  if (length == 0) {
    v.Playing = false;
    return;
  }
  for (int32_t i = 0; i < SamplesPerPass; ++i) {
    if (v.Position >= length) {
      if (!v.Loops) {
        v.Playing = false;
        break;
      }
      v.Position = 0;
    }
    const int32_t s = clip[v.Position++];
    sum[static_cast<size_t>(2 * i)] += Scaled(s, GainAt(v.Gains.Left, to.Left, i));
    sum[static_cast<size_t>(2 * i + 1)] += Scaled(s, GainAt(v.Gains.Right, to.Right, i));
  }
  v.Gains = to;
  if (v.Position >= length && !v.Loops) v.Playing = false;
}

int16_t Clamped(int32_t s) { return static_cast<int16_t>(std::clamp<int32_t>(s, -32768, 32767)); }

}  // namespace

EventSound SoundOf(const PassEvent& e) {
  switch (e.Kind) {
    case PassEventKind::Footstep:
      return {Footstep(e.Source), Percent(45), false};
    case PassEventKind::Landing:
      return {SoundName::Landing, LandingLoudness(e.Strength), false};
    case PassEventKind::WallBump:
      return {SoundName::WallBump, Percent(60), false};
    case PassEventKind::MoverStart:
      return {SoundName::LiftStart, Percent(70), false};
    case PassEventKind::MoverRun:
      return {SoundName::LiftHum, Percent(40), true};
    case PassEventKind::MoverStop:
      return {SoundName::LiftStop, Percent(80), false};
    case PassEventKind::DoorRun:
      return {SoundName::DoorMotor, Percent(50), true};
    case PassEventKind::DoorStop:
      return {SoundName::DoorStop, Percent(80), false};
    case PassEventKind::SwitchUse:
      break;
  }
  return {SoundName::Switch, Percent(70), false};
}

void MixPass(SoundState& sound, const World& world, const Viewer& viewer, const PassEvents& events) {
  sound.Mix.fill(0);
  if (!sound.Enabled) return;
  for (Voice& v : sound.Voices) v.Held = false;
  for (int i = 0; i < events.Count; ++i) StartVoice(sound, world, viewer, events.List[static_cast<size_t>(i)]);
  std::array<int32_t, PassMixLength> sum{};
  for (Voice& v : sound.Voices) {
    if (!v.Playing) continue;
    // A loop that no event holds any more fades out within the pass.
    const bool fading = v.Loops && !v.Held;
    const EarGains to = fading ? EarGains{} : Hear(world, viewer, v.Place, v.Loudness);
    MixVoice(v, sound.Bank.Clips[v.Clip], to, sum);
    if (fading) v.Playing = false;
  }
  if (sound.Muted) return;
  for (size_t i = 0; i < sum.size(); ++i) sound.Mix[i] = Clamped(sum[i] * sound.Volume / 100);
}

void TakeSoundKeys(SoundState& sound, KeyboardState& keys) {
  if (TakePresses(keys, ScanMute) % 2 == 1) sound.Muted = !sound.Muted;
}
