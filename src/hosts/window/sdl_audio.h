// The window's sound: the engine's mix of every pass queued on SDL2's audio
// device. Without a device the run goes on silent.
#pragma once
#include <SDL_audio.h>

#include <cstdint>
#include <string>

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() { Close(); }

  // Starts SDL's audio and opens the default device for 16-bit stereo at
  // 44,100 Hz; false with SDL's reason.
  bool Open(std::string& problem);
  // Queues the pass's mix; a queue more than a few passes long (a run
  // faster than real time) takes no more, so that the sound keeps up.
  void Queue(const int16_t* samples, int frames);
  void Close();

 private:
  SDL_AudioDeviceID device_ = 0;
};
