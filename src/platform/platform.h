// The seam between the engine and the machine it runs on. The engine calls
// these operations only; the SDL2 window and the headless run implement them.
// The other direction, how a platform drives the engine, is shell/engine.h.
#pragma once
#include <cmath>
#include <cstdint>

class Platform {
 public:
  virtual ~Platform() = default;

  // Display.
  virtual void SetGraphicsMode() = 0;
  virtual void UploadPalette(const uint8_t* rgb6) = 0;  // 768 bytes, 6-bit R, G, B
  // Called once per pass, right after the status line: FrameBuffer is complete.
  virtual void PresentFrame() = 0;
  virtual void SetTextMode() = 0;

  // Timer: ticks at 18.2 per second.
  virtual int32_t ReadTicks() = 0;

  // Called at the very start of every pass of the main loop.
  virtual void PassStarting() {}

  // Keyboard: take it over, give it back, and feed every pending scan-code
  // byte, in order, to KeyboardHandler (called just before ReadControls).
  virtual void TakeOverKeyboard() = 0;
  virtual void RestoreKeyboard() = 0;
  virtual void DeliverKeyBytes() = 0;

  // Mouse, as a PC mouse driver answers: the reset gives FFFFh when a mouse is
  // present; motion is counted since the previous read.
  virtual uint16_t MouseReset() = 0;
  virtual void MouseReadMotion(int16_t& dx, int16_t& dy) = 0;
  virtual uint16_t MouseReadButtons() = 0;
};

// The platform the engine runs on; set before StartUp.
Platform& ThePlatform();
void UsePlatform(Platform* platform);

// The tick count at 18.2 ticks per second.
constexpr double TicksPerSecond = 18.2;
inline int32_t ReadTicks() { return ThePlatform().ReadTicks(); }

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
