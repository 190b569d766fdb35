#include "hosts/window/sdl_audio.h"

#include <SDL.h>

#include <string>

#include "sound/sound_format.h"

namespace {

// The queue holds at most this many passes: a tenth of a second or so
// behind the picture at 35 passes a second.
constexpr Uint32 MostQueuedPasses = 4;
constexpr Uint32 PassBytes = SamplesPerPass * SoundChannels * sizeof(int16_t);

}  // namespace

bool SdlAudio::Open(std::string& problem) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
    return false;
  }
  // A driver that finds no output device (ALSA without a sound card) is not
  // asked to open one, which would only fill the terminal with the driver
  // library's own complaints before the one warning that matters.
  if (SDL_GetNumAudioDevices(0) == 0) {
    problem = std::string("the ") + SDL_GetCurrentAudioDriver() + " driver finds no output device";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = SoundChannels;
  wanted.samples = 1024;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) {
    problem = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Queue(const int16_t* samples, int frames) {
  if (device_ == 0) return;
  if (SDL_GetQueuedAudioSize(device_) > MostQueuedPasses * PassBytes) return;
  SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames) * SoundChannels * sizeof(int16_t));
}

void SdlAudio::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}
