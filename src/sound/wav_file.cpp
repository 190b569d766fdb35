#include "sound/wav_file.h"

#include "platform/files.h"
#include "sound/sound_format.h"

namespace {

uint32_t Little(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The top 16 bits of a sample of the file's width; 8-bit samples are unsigned.
int16_t Sample16(const uint8_t* at, int bits) {
  switch (bits) {
    case 8:
      return static_cast<int16_t>((at[0] - 128) * 256);
    case 16:
      return static_cast<int16_t>(Little(at, 2));
    case 24:
      return static_cast<int16_t>(Little(at + 1, 2));
    default:
      return static_cast<int16_t>(Little(at + 2, 2));
  }
}

constexpr uint16_t PcmFormat = 1;
constexpr uint16_t ExtensibleFormat = 0xFFFE;

struct Format {
  uint16_t Tag = 0;
  int32_t Channels = 0;
  int32_t Rate = 0;
  int32_t Bits = 0;
};

bool ReadFormat(const uint8_t* at, uint32_t size, Format& f, std::string& problem) {
  if (size < 16) return problem = "its format chunk is too short", false;
  f.Tag = static_cast<uint16_t>(Little(at, 2));
  f.Channels = static_cast<int32_t>(Little(at + 2, 2));
  f.Rate = static_cast<int32_t>(Little(at + 4, 4));
  f.Bits = static_cast<int32_t>(Little(at + 14, 2));
  // The extensible form names its real format in its first two bytes of GUID.
  if (f.Tag == ExtensibleFormat && size >= 26) f.Tag = static_cast<uint16_t>(Little(at + 24, 2));
  if (f.Tag != PcmFormat) return problem = "it is not PCM (compressed or floating-point samples)", false;
  if (f.Bits != 8 && f.Bits != 16 && f.Bits != 24 && f.Bits != 32)
    return problem = "its samples are " + std::to_string(f.Bits) + "-bit, not 8, 16, 24 or 32", false;
  if (f.Channels < 1 || f.Channels > 8) return problem = "it has " + std::to_string(f.Channels) + " channels", false;
  if (f.Rate < 4000 || f.Rate > 192000)
    return problem = "its rate of " + std::to_string(f.Rate) + " Hz is outside 4000 to 192000", false;
  return true;
}

}  // namespace

bool ReadWav(const uint8_t* bytes, size_t count, WavSound& sound, std::string& problem) {
  if (count < 12 || Little(bytes, 4) != 0x46464952 || Little(bytes + 8, 4) != 0x45564157)
    return problem = "it is not a WAV file (no RIFF WAVE header)", false;
  Format format;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= count) {
    const uint32_t id = Little(bytes + at, 4);
    const uint32_t size = Little(bytes + at + 4, 4);
    const uint8_t* body = bytes + at + 8;
    const size_t room = count - at - 8;
    if (id == 0x20746D66) {  // "fmt "
      if (size > room) return problem = "its format chunk is cut short", false;
      if (!ReadFormat(body, size, format, problem)) return false;
      haveFormat = true;
    } else if (id == 0x61746164) {  // "data"
      if (!haveFormat) return problem = "its data comes before its format", false;
      const size_t frameBytes = static_cast<size_t>(format.Channels) * static_cast<size_t>(format.Bits / 8);
      const size_t length = size > room ? room : size;  // a cut-short data chunk keeps what it has
      const size_t frames = length / frameBytes;
      sound.Rate = format.Rate;
      sound.Channels = format.Channels;
      sound.Bits = format.Bits;
      sound.Samples.resize(frames * static_cast<size_t>(format.Channels));
      for (size_t i = 0; i < sound.Samples.size(); ++i)
        sound.Samples[i] = Sample16(body + i * static_cast<size_t>(format.Bits / 8), format.Bits);
      return true;
    }
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return problem = haveFormat ? "it has no data chunk" : "it has no format chunk", false;
}

std::vector<int16_t> EngineClip(const WavSound& sound) {
  const int64_t channels = sound.Channels > 0 ? sound.Channels : 1;
  const int64_t frames = static_cast<int64_t>(sound.Samples.size()) / channels;
  std::vector<int32_t> mono(static_cast<size_t>(frames));
  for (int64_t f = 0; f < frames; ++f) {
    int64_t sum = 0;
    for (int64_t c = 0; c < channels; ++c) sum += sound.Samples[static_cast<size_t>(f * channels + c)];
    mono[static_cast<size_t>(f)] = static_cast<int32_t>(sum / channels);
  }
  if (frames == 0) return {};
  const int64_t rate = sound.Rate;
  int64_t length = (frames - 1) * SampleRate / rate + 1;
  if (length > MaxClipSamples) length = MaxClipSamples;
  std::vector<int16_t> clip(static_cast<size_t>(length));
  for (int64_t j = 0; j < length; ++j) {
    // Output sample j lies at j * rate / SampleRate in the file's samples.
    const int64_t place = j * rate;
    const int64_t i = place / SampleRate;
    const int64_t part = place % SampleRate;
    const int64_t a = mono[static_cast<size_t>(i)];
    const int64_t b = i + 1 < frames ? mono[static_cast<size_t>(i + 1)] : a;
    clip[static_cast<size_t>(j)] = static_cast<int16_t>(a + (b - a) * part / SampleRate);
  }
  return clip;
}

std::vector<uint8_t> WavHeader(int32_t rate, int32_t channels, uint32_t dataBytes) {
  std::vector<uint8_t> out;
  out.reserve(44);
  PutLittle(out, 0x46464952, 4);  // "RIFF"
  PutLittle(out, 36 + dataBytes, 4);
  PutLittle(out, 0x45564157, 4);  // "WAVE"
  PutLittle(out, 0x20746D66, 4);  // "fmt "
  PutLittle(out, 16, 4);
  PutLittle(out, PcmFormat, 2);
  PutLittle(out, static_cast<uint32_t>(channels), 2);
  PutLittle(out, static_cast<uint32_t>(rate), 4);
  PutLittle(out, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLittle(out, static_cast<uint32_t>(channels * 2), 2);
  PutLittle(out, 16, 2);
  PutLittle(out, 0x61746164, 4);  // "data"
  PutLittle(out, dataBytes, 4);
  return out;
}

std::vector<uint8_t> WavBytes(const int16_t* samples, size_t count, int32_t rate, int32_t channels) {
  std::vector<uint8_t> out = WavHeader(rate, channels, static_cast<uint32_t>(count * 2));
  out.reserve(out.size() + count * 2);
  for (size_t i = 0; i < count; ++i) PutLittle(out, static_cast<uint16_t>(samples[i]), 2);
  return out;
}

bool ReadEngineClip(const std::string& path, std::vector<int16_t>& clip, std::string& problem) {
  constexpr size_t MaxWavBytes = 64u * 1024 * 1024;
  std::string bytes;
  if (!ReadRegularFile(path, MaxWavBytes, bytes, problem)) return false;
  WavSound sound;
  if (!ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sound, problem)) return false;
  clip = EngineClip(sound);
  return true;
}
