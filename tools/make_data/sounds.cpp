#include "sounds.h"

#include "synthesis.h"

namespace {

using Samples = std::vector<int32_t>;

// A footstep: a soft scuff of filtered noise over a short low knock; each
// variant a little brighter or duller, higher or lower.
Samples Footstep(int variant) {
  const int64_t length = Milliseconds(150);
  Samples out(static_cast<size_t>(length));
  LowPass scuff(6 + 2 * variant);
  LowPass body(3);
  Decay scuffLevel(Milliseconds(3), Milliseconds(22 + 3 * variant));
  Decay knockLevel(Milliseconds(1), Milliseconds(18));
  Oscillator knock;
  const uint32_t seed = 101u + static_cast<uint32_t>(variant);
  for (int64_t i = 0; i < length; ++i) {
    const int32_t noise = body.Next(scuff.Next(Noise(seed, i)));
    const int64_t pitch = 11000 - 700 * variant - 40 * i / Milliseconds(1);
    out[static_cast<size_t>(i)] = Times(noise, scuffLevel.Next()) * 3 + Times(knock.Next(pitch), knockLevel.Next()) / 2;
  }
  return out;
}

// A landing: a heavy body on the floor, a low thud falling in pitch with
// the rustle of the feet.
Samples Landing() {
  const int64_t length = Milliseconds(450);
  Samples out(static_cast<size_t>(length));
  LowPass rustle(10);
  Decay thudLevel(Milliseconds(2), Milliseconds(90));
  Decay rustleLevel(Milliseconds(2), Milliseconds(35));
  Oscillator thud;
  for (int64_t i = 0; i < length; ++i) {
    const int64_t pitch = 4000 + 5000 * Milliseconds(60) / (Milliseconds(60) + i);
    out[static_cast<size_t>(i)] =
        Times(thud.Next(pitch), thudLevel.Next()) + Times(rustle.Next(Noise(211, i)), rustleLevel.Next()) * 2;
  }
  return out;
}

// A blow on something solid: filtered noise and a low tone, each dying away
// from a rise of a millisecond; the noise counts twice.
struct Blow {
  int64_t Length;    // samples
  int64_t Slowness;  // of the noise's low pass
  uint32_t NoiseSeed;
  int64_t NoiseFall;  // samples
  int64_t ToneCentiHertz;
  int64_t ToneFall;  // samples
};

Samples Struck(const Blow& blow) {
  Samples out(static_cast<size_t>(blow.Length));
  LowPass filter(blow.Slowness);
  Decay noiseLevel(Milliseconds(1), blow.NoiseFall);
  Decay toneLevel(Milliseconds(1), blow.ToneFall);
  Oscillator tone;
  for (int64_t i = 0; i < blow.Length; ++i)
    out[static_cast<size_t>(i)] = Times(filter.Next(Noise(blow.NoiseSeed, i)), noiseLevel.Next()) * 2 +
                                  Times(tone.Next(blow.ToneCentiHertz), toneLevel.Next());
  return out;
}

// A bump into a wall: a dull knock of the shoulder on plaster.
Samples Bump() { return Struck({Milliseconds(200), 8, 307, Milliseconds(30), 14000, Milliseconds(45)}); }

// The lift's motor: a low fundamental with two overtones and a slow beat;
// whole hertz over a whole second, so that the clip loops without a seam.
int32_t Motor(int64_t i, int64_t base) {
  const int32_t tone = Wave(PhaseAt(i, base)) / 2 + Wave(PhaseAt(i, 2 * base)) / 3 + Wave(PhaseAt(i, 3 * base)) / 6;
  const int32_t beat = 24576 + Wave(PhaseAt(i, 3)) / 4;
  return Times(tone, beat);
}

Samples LiftHum() {
  Samples out(static_cast<size_t>(Rate));
  for (int64_t i = 0; i < Rate; ++i) out[static_cast<size_t>(i)] = Motor(i, 55);
  return out;
}

// A clunk: the brake or the catch, a short bang of low noise and a knock.
int32_t Clunk(int64_t i, LowPass& filter, Decay& level, Oscillator& knock, Decay& knockLevel, uint32_t seed) {
  return Times(filter.Next(Noise(seed, i)), level.Next()) * 3 + Times(knock.Next(7000), knockLevel.Next());
}

// The lift sets off: the catch lets go and the motor winds up to its hum.
Samples LiftStart() {
  const int64_t length = Milliseconds(700);
  Samples out(static_cast<size_t>(length));
  LowPass filter(5);
  Decay level(Milliseconds(1), Milliseconds(25));
  Decay knockLevel(Milliseconds(1), Milliseconds(40));
  Oscillator knock;
  Oscillator motor;
  for (int64_t i = 0; i < length; ++i) {
    const int64_t rise = 3000 + 2500 * i / length;  // 30 Hz up to the hum's 55
    // Up to full in the first half, and down again as the hum takes over.
    const int64_t half = length / 2;
    const int32_t swell = static_cast<int32_t>(i < half ? 32768 * i / half : 32768 * (length - i) / half);
    out[static_cast<size_t>(i)] = Clunk(i, filter, level, knock, knockLevel, 401) + Times(motor.Next(rise), swell) / 2;
  }
  return out;
}

// The lift comes to its bound: the motor winds down and the brake clunks.
Samples LiftStop() {
  const int64_t length = Milliseconds(600);
  Samples out(static_cast<size_t>(length));
  LowPass filter(4);
  Decay level(Milliseconds(1), Milliseconds(45));
  Decay knockLevel(Milliseconds(1), Milliseconds(70));
  Oscillator knock;
  Oscillator motor;
  Decay fade(1, Milliseconds(120));
  for (int64_t i = 0; i < length; ++i) {
    const int64_t fall = 5500 - 3000 * i / length;
    out[static_cast<size_t>(i)] =
        Clunk(i, filter, level, knock, knockLevel, 409) + Times(motor.Next(fall), fade.Next()) / 2;
  }
  return out;
}

// A door's motor: a buzzing gear train with a grinding flutter; a loop of
// a whole second.
Samples DoorMotor() {
  Samples out(static_cast<size_t>(Rate));
  for (int64_t i = 0; i < Rate; ++i) {
    const int32_t buzz = Wave(PhaseAt(i, 110));
    const int32_t square = buzz > 8000 ? 16000 : buzz < -8000 ? -16000 : buzz * 2;
    const int32_t tone = square / 2 + Wave(PhaseAt(i, 220)) / 4 + Wave(PhaseAt(i, 330)) / 8;
    const int32_t flutter = 22000 + Wave(PhaseAt(i, 7)) / 3;
    out[static_cast<size_t>(i)] = Times(tone, flutter);
  }
  return out;
}

// A door at rest: a heavy slab meeting its frame.
Samples DoorStop() { return Struck({Milliseconds(450), 6, 503, Milliseconds(50), 8000, Milliseconds(100)}); }

// A switch: the lever's click and, a moment later, its catch.
Samples Switch() {
  const int64_t length = Milliseconds(90);
  Samples out(static_cast<size_t>(length));
  Decay first(1, Milliseconds(3));
  Decay second(1, Milliseconds(4));
  Oscillator ping;
  LowPass bright(2);
  const int64_t catchAt = Milliseconds(28);
  for (int64_t i = 0; i < length; ++i) {
    const int32_t tick = bright.Next(Noise(601, i)) / 2 + ping.Next(210000) / 2;
    const int32_t level = first.Next() + (i >= catchAt ? second.Next() * 2 / 3 : 0);
    out[static_cast<size_t>(i)] = Times(tick, level);
  }
  return out;
}

// A sound that plays once ends in silence, whatever its envelope left.
std::vector<int16_t> OneShot(Samples samples, int percent) {
  FadeOut(samples, Milliseconds(20));
  return Normalised(samples, percent);
}

}  // namespace

std::vector<int16_t> MakeSound(SoundName name) {
  switch (name) {
    case SoundName::Footstep1:
    case SoundName::Footstep2:
    case SoundName::Footstep3:
    case SoundName::Footstep4:
      return OneShot(Footstep(static_cast<int>(name) - static_cast<int>(SoundName::Footstep1)), 70);
    case SoundName::Landing:
      return OneShot(Landing(), 85);
    case SoundName::WallBump:
      return OneShot(Bump(), 75);
    case SoundName::LiftStart:
      return OneShot(LiftStart(), 70);
    case SoundName::LiftHum:
      return Normalised(LiftHum(), 45);
    case SoundName::LiftStop:
      return OneShot(LiftStop(), 75);
    case SoundName::DoorMotor:
      return Normalised(DoorMotor(), 45);
    case SoundName::DoorStop:
      return OneShot(DoorStop(), 80);
    case SoundName::Switch:
      break;
  }
  return OneShot(Switch(), 70);
}
