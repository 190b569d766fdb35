// The seam between the engine and the machine it runs on. The engine calls
// these operations only; each host (headless, window, page) implements them.
// The other direction, how a host drives the engine, is shell/engine.h.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/frame.h"

// What DeliverKeyBytes feeds: the engine's keyboard handler.
class KeyByteSink {
 public:
  virtual void KeyByte(uint8_t code) = 0;

 protected:
  ~KeyByteSink() = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Display.
  virtual void SetGraphicsMode() = 0;
  virtual void UploadPalette(const uint8_t* rgb6) = 0;  // 768 bytes, 6-bit R, G, B
  // Called once per pass, right after the status line: the frame is complete,
  // and the line is the status line as drawn.
  virtual void PresentFrame(const Frame& frame, std::string_view statusLine) = 0;
  virtual void SetTextMode() = 0;

  // Timer: ticks at 18.2 per second.
  virtual int32_t ReadTicks() = 0;

  // Sound: called once per pass, right after PresentFrame, with the pass's
  // mix, `frames` pairs of 16-bit samples (left, right) at 44,100 a second.
  virtual void PlayPassSound(const int16_t* samples, int frames) {
    (void)samples;
    (void)frames;
  }

  // A problem that does not stop the run (a sound file that cannot be
  // read), in one line, for the host to show where it shows such things.
  virtual void Warn(std::string_view message) { (void)message; }

  // Called at the very start of every pass of the main loop.
  virtual void PassStarting() {}

  // Keyboard: take it over, give it back, and feed every pending scan-code
  // byte, in order, to the handler (called just before ReadControls).
  virtual void TakeOverKeyboard() = 0;
  virtual void RestoreKeyboard() = 0;
  virtual void DeliverKeyBytes(KeyByteSink& handler) = 0;

  // Mouse, as a PC mouse driver answers: the reset gives FFFFh when a mouse is
  // present; motion is counted since the previous read.
  virtual uint16_t MouseReset() = 0;
  virtual void MouseReadMotion(int16_t& dx, int16_t& dy) = 0;
  virtual uint16_t MouseReadButtons() = 0;

  // Whether the walk, sidestep and turn keys accelerate (the classic way);
  // else each gives its top speed from its first pass. Asked at start-up.
  virtual bool KeysAccelerate() const { return true; }

  // True once an output of the host's own (a status file, a frame dump, a
  // recording) could not be written: the engine then ends the run with the
  // output error's code.
  virtual bool OutputFailed() const { return false; }

  // The frames the host has shown, when it shows frames of its own between
  // the passes (a window with --uncapped); -1 otherwise. The exit report then
  // gives them and their rate under the passes' own lines.
  virtual int32_t FramesShown() const { return -1; }
};

// The tick count at 18.2 ticks per second.
constexpr double TicksPerSecond = 18.2;

// The count of a clock that started at 0 after the seconds given; it wraps
// as the 32-bit counter does.
inline int32_t TicksAfterSeconds(double seconds) {
  return static_cast<int32_t>(static_cast<int64_t>(std::floor(seconds * TicksPerSecond)));
}

// The button bits of MouseReadButtons, as the PC mouse driver gives them.
constexpr uint8_t LeftButtonBit = 1;
constexpr uint8_t RightButtonBit = 2;
constexpr uint8_t MiddleButtonBit = 4;

// A plain signed 32-bit difference of two tick readings, wrapping as the
// counter does.
inline int32_t TickDifference(int32_t later, int32_t earlier) {
  return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
